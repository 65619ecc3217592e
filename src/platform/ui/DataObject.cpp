/*
 * Keeps one optional text and checks the format on the way in and out, so a refused SetData leaves
 * the earlier text in place.
 */
#include "platform/ui/DataObject.h"

#include "platform/ui/Errors.h"

namespace ui {

namespace {
constexpr long FormatNotFound = 461;
}

std::string DataObject::GetData(int format) const {
    if (format != ClipboardFormatText || !text_)
        Raise(FormatNotFound, "Specified format doesn't match format of data");
    return *text_;
}

void DataObject::SetData(std::string text, int format) {
    if (format != ClipboardFormatText) Raise(err::InvalidProcedureCall);
    text_ = std::move(text);
}

}  // namespace ui
