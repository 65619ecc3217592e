#pragma once
// Building a mailto: link that any mail program reads back exactly: every byte of a field that
// may not stand as it is in a link is percent-encoded, the text (ANSI) having been turned into
// UTF-8 first. Only letters, digits and "-._~" stay as they are, so "&", "#", "%", "?", "+",
// "=", blanks and line breaks in a subject or body never cut or change the link.
#include <string>

namespace qv {

// `text` with every byte but letters, digits, "-._~" and the characters of `keep` encoded as
// "%XX" (upper-case hex).
std::string MailtoEncode(const std::string& text, const std::string& keep = {});

// "mailto:" address "?subject=" subject "&body=" body, each field encoded; "@" of the address is
// kept.
std::string MailtoLink(const std::string& address, const std::string& subject,
                       const std::string& body);

}  // namespace qv
