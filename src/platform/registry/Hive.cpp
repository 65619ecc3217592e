#include "platform/registry/Hive.h"

namespace registry {

Hive::Hive(const HiveLocation& location) {
    for (Root root : AllRoots)
        own_[RootIndex(root)] = std::make_unique<HiveFile>(location.folder + "/" + RootName(root) + ".reg", RootName(root));
    watch_.Add(location.folder);
    if (!location.winePrefix.empty()) {
        wine_ = std::make_unique<WineHive>(location.winePrefix);
        watch_.Add(location.winePrefix);
    }
}

void Hive::Refresh(Root root) {
    if (watch_.MaybeChanged()) current_.fill(false);
    const std::size_t index = RootIndex(root);
    if (current_[index] && Own(root).Loaded()) return;
    Own(root).Refresh();
    if (wine_) readOnly_[index] = wine_->Layers(root);
    current_[index] = true;
}

KeyView Hive::Find(Root root, const std::vector<std::string>& path) {
    std::vector<const Key*> readOnly;
    for (const Key* layer : readOnly_[RootIndex(root)])
        if (const Key* key = layer->Find(path)) readOnly.push_back(key);
    return KeyView(Own(root).Tree().Find(path), std::move(readOnly));
}

std::uint64_t Hive::Generation(Root root) const {
    return own_[RootIndex(root)]->Generation() + (wine_ ? wine_->Generation() : 0);
}

}  // namespace registry
