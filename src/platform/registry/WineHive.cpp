/*
 * Serves the registry trees of a Wine prefix from its two files. Layers asks Tree for each file a
 * root needs; Tree compares the file's stamp with the kept one and, when they differ, reads the
 * text and has Parse build a new tree. Parse walks each section's path into the tree and then
 * folds the Wow6432Node keys in. A reload destroys the old tree, so key pointers from an earlier
 * Layers call must not be kept across a later one.
 */
#include "platform/registry/WineHive.h"

#include <utility>

#include "platform/registry/KeyPathWalker.h"
#include "platform/registry/RegFileReader.h"
#include "platform/vb/Error.h"

namespace registry {

namespace {

constexpr const char* RedirectNode = "Wow6432Node";

// Puts what `key`\Wow6432Node holds in place of the keys it redirects. Below Software, its
// Classes is a link to Software\Classes\Wow6432Node, which is redirected on its own.
void Redirect(Key* key, bool dropClassesLink) {
    // Accepts null, so Parse can pass on a key that the file doesn't have.
    if (!key) return;
    Key* redirected = key->SubKey(RedirectNode);
    if (!redirected) return;
    // Has to go before the overlay, or the link's key would be laid over the real
    // Software\Classes.
    if (dropClassesLink) redirected->RemoveSubKey("Classes");
    key->Overlay(*redirected);
    // Comes last because `redirected` refers to this very subkey.
    key->RemoveSubKey(RedirectNode);
}

}  // namespace

WineHive::WineHive(std::string prefix) {
    user_.path = prefix + "/user.reg";
    system_.path = prefix + "/system.reg";
    system_.machine = true;
}

std::unique_ptr<Key> WineHive::Parse(const std::string& fileName, std::string_view text, bool machine) {
    auto tree = std::make_unique<Key>();
    KeyPathWalker walker(*tree);
    RegFileReader(
        fileName, text,
        [&walker](RegFileReader::Section& section) { walker.Walk(section.path).SetWineValueLines(section.valueLines); },
        RegFileReader::Values::Later);
    Key* software = tree->SubKey("Software");
    if (machine) Redirect(software, true);
    // For the user's file only Classes is redirected, not Software itself.
    Redirect(software ? software->SubKey("Classes") : nullptr, false);
    return tree;
}

const Key* WineHive::Tree(File& file) {
    const FileStamp now = FileStamp::Of(file.path);
    if (file.loaded && now == file.stamp) return file.tree.get();
    // Set before reading, so a missing or unreadable file isn't tried again until its stamp
    // changes.
    file.loaded = true;
    file.stamp = now;
    // The tree goes before the text, since its keys read their values from that text.
    file.tree.reset();
    file.text = std::string();
    // Counts a file that has vanished as well, because its keys are gone from the view.
    ++generation_;
    if (!now.exists) return nullptr;
    try {
        file.text = ReadAnsiFile(file.path, &file.stamp);
        file.tree = Parse(file.path, file.text, file.machine);
    } catch (const vb::Error&) {
        file.tree.reset();  // an unreadable file or one that is no registry file: no keys
        file.text = std::string();
    }
    return file.tree.get();
}

std::vector<const Key*> WineHive::Layers(Root root) {
    std::vector<const Key*> layers;
    auto add = [&](const Key* key) {
        if (key) layers.push_back(key);
    };
    auto classes = [](const Key* tree) -> const Key* {
        const Key* software = tree ? tree->SubKey("Software") : nullptr;
        return software ? software->SubKey("Classes") : nullptr;
    };
    switch (root) {
        case Root::CurrentUser: add(Tree(user_)); break;
        case Root::LocalMachine: add(Tree(system_)); break;
        case Root::ClassesRoot:
            // The user's layer comes first, so it wins over the machine's. The two trees belong to
            // separate files, so loading the second leaves the first pointer valid.
            add(classes(Tree(user_)));
            add(classes(Tree(system_)));
            break;
    }
    return layers;
}

}  // namespace registry
