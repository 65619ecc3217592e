#pragma once
// A collection of the ADOX catalog (Tables, Views, Procedures, a table's Columns, Indexes and
// Keys): read from the provider's schema rowsets the first time it is used, and again on
// Refresh. A provider that cannot give the rowset makes every use raise its error (3251).
#include <functional>
#include <memory>
#include <string_view>

#include "platform/ado/Items.h"

namespace ado {

template <class T>
class CatalogItems {
public:
    using Loader = std::function<void(Items<T>&)>;

    CatalogItems() = default;
    explicit CatalogItems(Loader loader) : loader_(std::move(loader)) {}

    long Count() { return Loaded().Count(); }
    T& Item(long index) { return Loaded().Item(index); }
    T& Item(std::string_view name) { return Loaded().Item(name); }
    T& operator()(long index) { return Item(index); }
    T& operator()(int index) { return Item(static_cast<long>(index)); }
    T& operator()(std::string_view name) { return Item(name); }
    T& operator()(const char* name) { return Item(std::string_view(name)); }
    T* Find(std::string_view name) { return Loaded().Find(name); }

    // Reads the collection again from the provider.
    void Refresh() {
        loaded_ = false;
        Loaded();
    }

    auto begin() { return Loaded().begin(); }
    auto end() { return Loaded().end(); }

private:
    Items<T>& Loaded() {
        if (!loaded_) {
            Items<T> fresh;
            if (loader_) loader_(fresh);
            items_ = std::move(fresh);
            loaded_ = true;
        }
        return items_;
    }

    Loader loader_;
    Items<T> items_;
    bool loaded_ = false;
};

}  // namespace ado
