/*
 * Joins a folder's own hive files, one per root, with the optional read-only layers of a Wine
 * prefix. Refresh brings a root up to date, and Find then looks in what it loaded, so Refresh has
 * to come first.
 */
#include "platform/registry/Hive.h"

#include <filesystem>

namespace registry {

Hive::Hive(const HiveLocation& location) {
    watch_.Add(location.folder);
    for (Root root : AllRoots) {
        auto& file = own_[RootIndex(root)];
        file = std::make_unique<HiveFile>(location.folder + "/" + RootName(root) + ".reg", RootName(root));
        // A hive file that is a symbolic link is written where the link leads: that folder is
        // watched too, for the writes of other programs.
        std::error_code ignored;
        if (std::filesystem::is_symlink(file->Path(), ignored))
            watch_.Add(std::filesystem::weakly_canonical(file->Path(), ignored).parent_path().string());
    }
    if (!location.winePrefix.empty()) {
        wine_ = std::make_unique<WineHive>(location.winePrefix);
        watch_.Add(location.winePrefix);
    }
}

void Hive::Refresh(Root root) {
    // Asking uses up the reports, which don't say which root they concern, so every root loses its
    // flag; clearing one alone would leave the others stale.
    if (watch_.MaybeChanged()) current_.fill(false);
    const std::size_t index = RootIndex(root);
    if (current_[index] && Own(root).Loaded()) return;
    Own(root).Refresh();
    if (wine_) readOnly_[index] = wine_->Layers(root);
    // Set last: if loading raises, the root stays out of date and the next call tries again.
    current_[index] = true;
}

KeyView Hive::Find(Root root, const std::vector<std::string>& path) {
    std::vector<const Key*> readOnly;
    // Layers without the key are left out; the rest keep their order.
    for (const Key* layer : readOnly_[RootIndex(root)])
        if (const Key* key = layer->Find(path)) readOnly.push_back(key);
    return KeyView(Own(root).Tree().Find(path), std::move(readOnly));
}

std::uint64_t Hive::Generation(Root root) const {
    // The Wine count is not per root, so it is added alike to each root's number.
    return own_[RootIndex(root)]->Generation() + (wine_ ? wine_->Generation() : 0);
}

}  // namespace registry
