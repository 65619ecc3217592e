/*
 * Scans a designer file for the line naming a command and turns the property blocks after it into
 * field or parameter records. DesignerLines is a forward cursor shared by the nested readers, so
 * where one stops, the next goes on. ReadBlock hands each line of a block to a callback that picks
 * out the keys it knows. A block is added to the recordset once its end has been seen.
 */
#include "adowizard/DataEnvironmentCommandReader.h"

#include <vector>

#include "adowizard/AdoWizardShared.h"
#include "adowizard/FieldRecords.h"
#include "datasource/clsConnection.h"
#include "host/basStringFunctions.h"
#include "host/basWizard.h"
#include "naming/clsRecordset.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/ErrorTrap.h"
#include "platform/vb/Strings.h"

namespace qv::DataEnvironmentCommandReader {

namespace {

using AdoWizard::Module;

// The designer file's lines, trimmed, read one after the other.
class DesignerLines {
public:
    // The whole file is loaded here, so a failure to read it surfaces in the constructor, before a
    // record is added.
    explicit DesignerLines(const std::string& path) {
        for (const auto& line : basWizard::ReadLines(path)) lines_.push_back(vb::Trim(line));
    }
    bool AtEnd() const { return next_ >= lines_.size(); }
    // Call only after AtEnd has returned false, as there is no range check. The reference stays
    // valid because the lines do not change after construction.
    const std::string& Read() { return lines_[next_++]; }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

struct Property {
    std::string key;
    std::string value;
};

// A line without "=" keeps an empty value. The value still carries its quotes; Text removes them
// for the keys that hold text.
Property PropertyOf(const std::string& line) {
    Property property{vb::Trim(basStringFunctions::FirstWord(line)), {}};
    const size_t equals = line.find('=');
    if (equals != std::string::npos) property.value = vb::Trim(line.substr(equals + 1));
    return property;
}

std::string Text(const std::string& value) {
    std::string text = value;
    std::erase(text, '"');
    return vb::Trim(text);
}

long Number(const std::string& value) { return static_cast<long>(vb::Val(value)); }

bool StartsWith(const std::string& line, const std::string& start) { return line.rfind(start, 0) == 0; }

bool IsCommandLine(const std::string& line, const std::string& name) {
    const Property property = PropertyOf(line);
    return property.key == "CommandName" && Text(property.value) == name;
}

// The properties of a block, from `line` to its "EndProperty"; false when the file ends first.
template <class Apply>
bool ReadBlock(DesignerLines& lines, std::string line, Apply&& apply) {
    // The starting line is passed to `apply` too. An opening "BeginProperty" line does no harm
    // there, since its key matches none of the callers' names.
    while (line != "EndProperty") {
        apply(PropertyOf(line));
        if (lines.AtEnd()) return false;
        line = lines.Read();
    }
    return true;
}

void ReadCommandFields(DesignerLines& lines, clsRecordset& rs) {
    if (lines.AtEnd()) return;
    std::string line = lines.Read();
    // Field blocks are consumed whole by ReadBlock, so the "EndProperty" that ends this loop is
    // the first one outside them.
    while (line != "EndProperty") {
        if (StartsWith(line, "BeginProperty Field")) {
            long type = 0, size = 0;
            std::string name, caption;
            const bool closed = ReadBlock(lines, line, [&](const Property& p) {
                if (p.key == "Name") name = Text(p.value);
                else if (p.key == "Size") size = Number(p.value);
                else if (p.key == "Type") type = Number(p.value);
                else if (p.key == "Caption") caption = Text(p.value);
            });
            if (!closed) return;
            FieldRecords::AddKeyed(rs.Fields, FieldRecords::New(type, name, size, 0, caption));
        }
        if (lines.AtEnd()) return;
        line = lines.Read();
    }
}

void ReadCommandParameters(DesignerLines& lines, clsRecordset& rs) {
    std::string line;
    do {
        if (lines.AtEnd()) return;
        line = lines.Read();
    } while (PropertyOf(line).key != "ParamCount");
    // A count of 0 ends the reading; any other count is not used as a limit. `line` still holds
    // the "ParamCount" line, so the first ReadBlock starts there and runs on through the first
    // parameter's block.
    if (Number(PropertyOf(line).value) == 0) return;
    while (true) {
        // Declared inside the loop so that a block lacking a key does not inherit the previous
        // parameter's value.
        long type = 0, size = 0, direction = 0;
        std::string name, description;
        const bool closed = ReadBlock(lines, line, [&](const Property& p) {
            if (p.key == "RealName") name = Text(p.value);
            else if (p.key == "Size") size = Number(p.value);
            else if (p.key == "Direction") direction = Number(p.value);
            else if (p.key == "DataType") type = Number(p.value);
            else if (p.key == "UserName") description = Text(p.value);
        });
        if (!closed) return;
        if (!name.empty() && direction == 1) {
            FieldRecords::AddKeyed(rs.Parameters, FieldRecords::New(type, name, size, 0, description));
            rs.HasParameters = true;
        }
        if (lines.AtEnd()) return;
        // A lone "EndProperty" read here makes the next ReadBlock return at once with no name, so
        // nothing is added and the scan goes on.
        line = lines.Read();
        if (StartsWith(line, "BeginProperty Recordset")) return;
    }
}

}  // namespace

void ReadFields(const clsConnection& connection, clsRecordset& rs) {
    if (rs.Fields.Count() > 0) return;
    vb::ErrorTrap trap(Module, "CommandReadFields");
    trap([&] {
        DesignerLines lines(connection.Filename);
        // After a match the scan continues from where the field reader stopped, whereas
        // ReadParameters returns after its first match.
        while (!lines.AtEnd())
            if (IsCommandLine(lines.Read(), rs.sName())) ReadCommandFields(lines, rs);
    });
}

void ReadParameters(const clsConnection& connection, clsRecordset& rs) {
    if (rs.Parameters.Count() > 0) return;
    try {
        DesignerLines lines(connection.Filename);
        while (!lines.AtEnd()) {
            if (!IsCommandLine(lines.Read(), rs.sName())) continue;
            ReadCommandParameters(lines, rs);
            return;
        }
    } catch (...) {
        // Nothing is reported: the parameters read so far stay.
    }
}

}  // namespace qv::DataEnvironmentCommandReader
