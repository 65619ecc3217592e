/*
 * Builds a mailto: link by percent-encoding each field byte by byte, then joining the results with
 * separators that stay unencoded.
 */
#include "host/MailtoLink.h"

#include "platform/vb/CodePage.h"

namespace qv {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string MailtoEncode(const std::string& text, const std::string& keep) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so a byte from 0x80 up stays positive and both indexes stay within Hex: 0xC3 gives
    // "%C3".
    for (unsigned char c : vb::AnsiToUtf8(text)) {
        // A zero byte becomes "%00" even if `keep` holds one.
        if (Unreserved(c) || (c != 0 && keep.find(static_cast<char>(c)) != std::string::npos)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += Hex[c >> 4];
            encoded += Hex[c & 0x0F];
        }
    }
    return encoded;
}

std::string MailtoLink(const std::string& address, const std::string& subject,
                       const std::string& body) {
    // Only the address keeps "@"; in a subject or body it becomes "%40".
    return "mailto:" + MailtoEncode(address, "@") + "?subject=" + MailtoEncode(subject) +
           "&body=" + MailtoEncode(body);
}

}  // namespace qv
