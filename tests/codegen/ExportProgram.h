#pragma once
// Test helper: the text a generated record export builds when the user's program runs it,
// evaluated line by line: the lines before the loop once, the record lines once for each row
// (the row's values bound to the fields' references of style 0, the Field variables), and the
// lines after the loop once. Declarations, comments and the file and clipboard statements are
// passed over.
#include <string>
#include <vector>

#include "codegen/ExportBlocks.h"
#include "support/VbEvaluator.h"

namespace qvtest {

inline void RunBuildingLines(VbEvaluator& program, const std::string& code) {
    std::size_t start = 0;
    while (start < code.size()) {
        std::size_t end = code.find("\r\n", start);
        if (end == std::string::npos) end = code.size();
        std::string line = code.substr(start, end - start);
        start = end + 2;
        line.erase(0, line.find_first_not_of('\t'));
        if (line.empty() || line[0] == '\'' || line.starts_with("Dim ") || line.starts_with("iFreeFile") ||
            line.starts_with("Open ") || line.starts_with("Print ") || line.starts_with("Close ") ||
            line.starts_with("Clipboard."))
            continue;
        if (line.starts_with("Const ")) line.erase(0, 6);
        program.Run(line);
    }
}

inline std::string ExportedText(const qv::FieldBlockChoices& choices, qv::ExportFormat format,
                                const std::vector<std::vector<VbValue>>& rows) {
    qv::CodeSections sections;
    qv::ExportBlocks::Before(choices, format, sections);
    const std::string record = qv::ExportBlocks::RecordLines(choices, format);
    qv::ExportBlocks::After(choices, format, sections);
    VbEvaluator program;
    program.AllowRegionalConversions();
    program.Bind(qv::ExportBlocks::Variable(format), VbValue::Text(""));
    RunBuildingLines(program, sections.before);
    for (const auto& values : rows) {
        for (std::size_t i = 0; i < values.size() && i < choices.fields.size(); ++i)
            program.Bind(choices.fields[i]->VBName(), values[i]);
        RunBuildingLines(program, record);
    }
    RunBuildingLines(program, sections.after);
    return program.Text(qv::ExportBlocks::Variable(format));
}

}  // namespace qvtest
