/*
 * Cuts a named block out of the help-code text and puts the form's own step names into it. Block
 * gets the raw text from RawBlock and runs IdentifierRename over it only when a name differs from
 * the template's.
 */
#include "wizardbuilder/HelpPageCode.h"

#include "platform/vb/Error.h"
#include "wizardbuilder/IdentifierRename.h"

namespace qv {

std::string_view HelpPageCodeText();

namespace {

// Each block follows a line "@@@ " + its name, up to the next such line.
constexpr std::string_view BlockHeader = "@@@ ";

std::string_view RawBlock(std::string_view name) {
    const std::string_view text = HelpPageCodeText();
    // The line end belongs to the search text, so a name that merely begins a longer block name
    // finds nothing.
    const std::string header = std::string(BlockHeader) + std::string(name) + "\r\n";
    size_t start = text.find(header);
    if (start == std::string_view::npos || (start > 0 && text[start - 1] != '\n'))
        vb::Raise(vb::err::InvalidProcedureCall, "There is no help-code block \"" + std::string(name) + "\".");
    start += header.size();
    size_t end = text.find(std::string("\r\n") + std::string(BlockHeader), start);
    // The added 2 keeps the CR LF of the block's last line; the last block runs to the end of the
    // text.
    end = end == std::string_view::npos ? text.size() : end + 2;
    return text.substr(start, end - start);
}

}  // namespace

std::string HelpPageCode::Block(std::string_view name, const std::string& stepVariable,
                                const std::string& stepConstant) {
    const std::string_view block = RawBlock(name);
    if (stepVariable == TemplateStepVariable && stepConstant == TemplateStepConstant) return std::string(block);
    return IdentifierRename::Apply(block, {{TemplateStepVariable, stepVariable}, {TemplateStepConstant, stepConstant}});
}

}  // namespace qv
