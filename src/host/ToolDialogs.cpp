/*
 * Keeps one map from form name to its factory and its shared instance. New runs the factory at
 * each call and falls back to a placeholder; Shared calls New once and keeps what it gets, even a
 * placeholder, until the name is registered again or unregistered.
 */
#include "host/ToolDialogs.h"

#include <map>

#include "host/frmPlaceholder.h"

namespace qv {

namespace {

struct Entry {
    ToolDialogs::Factory factory;
    std::shared_ptr<AddinForm> shared;
};

std::map<std::string, Entry>& Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}

}  // namespace

void ToolDialogs::Register(const std::string& formName, Factory factory) {
    Entries()[formName] = Entry{std::move(factory), nullptr};
}

void ToolDialogs::Unregister(const std::string& formName) { Entries().erase(formName); }

bool ToolDialogs::Registered(const std::string& formName) {
    auto it = Entries().find(formName);
    // Shared leaves an entry without a factory for an unregistered name, so finding the name is
    // not enough.
    return it != Entries().end() && it->second.factory;
}

std::shared_ptr<AddinForm> ToolDialogs::New(const std::string& formName) {
    if (Registered(formName))
        if (auto form = Entries()[formName].factory()) return form;
    return std::make_shared<frmPlaceholder>(formName);
}

std::shared_ptr<AddinForm> ToolDialogs::Shared(const std::string& formName) {
    Entry& entry = Entries()[formName];
    if (!entry.shared) entry.shared = New(formName);
    return entry.shared;
}

}  // namespace qv
