#pragma once
// The chooser's find choice as both code wizards read it: "method:value", where the method is
// "FindFirst" (ADO "Find"), "Seek" or "Query" and the value the field name, the index name or the
// field names joined by ",". The method word never holds a colon, so the method ends at the
// first ":" and the value is everything after it: a field or index named "Ship:Date" stays whole
// (cut at its own colon it would name another field, or none). A choice without ":" is a method
// with no value.
#include <string>

namespace qv {

struct FindMethodChoice {
    std::string method;
    std::string value;

    static FindMethodChoice Of(const std::string& choice);
};

}  // namespace qv
