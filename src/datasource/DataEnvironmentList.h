#pragma once
// The connections of the Data Environment designers of the active project, read from the
// designer files as text, and the list that shows them (the connection picker's second tab).
//
// A designer is a Data Environment when the class on the first "Begin {...}" line of its file
// has the default value "Data Environment" under HKEY_CLASSES_ROOT\CLSID. In the file, a line
// whose first word (without "=") is ConnectionName starts a connection: its name is the text
// after the last "=", quotes removed. A later line that begins "ConnectionSource" gives its
// connect string: the text after "ConnectionSource" and a "=" (with or without blanks), quotes
// removed.
//
// The list holds one item per connection, designers in the project's order, connections in the
// file's: text "Designer.Connection", small icon by the connect string's provider, and a
// clsConnection in its Tag; an empty connect string leaves Nothing there, a connection without a
// ConnectionSource line nothing at all. Items without a record are drawn grey.
#include <memory>
#include <string>

#include "datasource/clsConnection.h"

namespace ui {
class ListItem;
class ListView;
}
namespace vbide {
class VBE;
}

namespace qv {

class DataEnvironmentList {
public:
    // The colour of items without a record, RGB(100, 100, 100).
    static constexpr long NoRecordColor = 0x646464;

    explicit DataEnvironmentList(ui::ListView& list);

    // Refills the list from the saved designers of the IDE's active project. Errors (no IDE, no
    // active project) go to the error report as "ctlADOConnection", "DataEnvLoad".
    void DataEnvLoad(vbide::VBE* vbe);
    // True when the file at `path` is a Data Environment designer. Errors are reported as
    // "ctlADOConnection", "DataEnvCheck"; a cancelled check answers False.
    bool DataEnvCheck(const std::string& path);
    // Appends the connections of designer `designer` read from `path`. Reports nothing: a line it
    // cannot take is passed over, and a file that cannot be read ends the reading.
    void DataEnvRead(const std::string& designer, const std::string& path);
    // The record of the selected item; nullptr when none is selected or it holds none.
    std::shared_ptr<clsConnection> DataEnvSelected() const;

    // The record an item's Tag holds: nullptr for Nothing. Raises 424 (object required) when the
    // Tag was never given one.
    static std::shared_ptr<clsConnection> RecordOf(const ui::ListItem& item);

private:
    void RecordAdd(ui::ListItem* current, const std::string& designer, const std::string& name,
                   const std::string& line, const std::string& path);
    void NoRecordItemsGrey();

    ui::ListView& list_;
};

}  // namespace qv
