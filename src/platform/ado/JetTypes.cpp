/*
 * Translates between the DAO layer's Jet fields and values and their ADO forms, in stateless
 * functions that can be called in any order. Describe builds a column from a field, taking its
 * type from ToAdo and deriving size, flags and precision from that ADO type. ToVariant and ToValue
 * carry single values out and back, but a round trip can change the kind, since several DAO kinds
 * share one Variant form.
 */
#include "platform/ado/JetTypes.h"

#include "platform/ado/Constants.h"
#include "platform/dao/Constants.h"
#include "platform/vb/CodePage.h"

namespace ado {

namespace {

constexpr long kMemoSize = 536870910;
constexpr long kJetLongBinarySize = 1073741823;

}  // namespace

long JetTypes::ToAdo(int daoType) {
    switch (daoType) {
    case dao::dbBoolean: return adBoolean;
    case dao::dbByte: return adUnsignedTinyInt;
    case dao::dbInteger: return adSmallInt;
    case dao::dbLong: return adInteger;
    case dao::dbCurrency: return adCurrency;
    case dao::dbSingle: return adSingle;
    case dao::dbDouble: return adDouble;
    case dao::dbDate: return adDate;
    case dao::dbBinary: return adBinary;
    case dao::dbText: return adVarWChar;
    case dao::dbLongBinary: return adLongVarBinary;
    case dao::dbMemo: return adLongVarWChar;
    case dao::dbGUID: return adGUID;
    case dao::dbBigInt: return adBigInt;
    case 17: return adVarBinary;   // dbVarBinary
    case 18: return adWChar;       // dbChar
    case dao::dbNumeric:
    case dao::dbDecimal: return adNumeric;
    case 21: return adDouble;      // dbFloat
    case 22: return adDBTime;      // dbTime
    case 23: return adDBTimeStamp; // dbTimeStamp
    // A type code not listed above is presented as text, so Describe treats its column like a
    // dbText one.
    default: return adVarWChar;
    }
}

ColumnInfo JetTypes::Describe(const dao::FieldInfo& field) {
    ColumnInfo info;
    info.name = field.name;
    info.type = ToAdo(field.type);
    // The long types are tested before the general text and binary test, so they get these
    // constants and not field.size. A dbText field of size 50 gets definedSize 50.
    if (info.type == adLongVarWChar) info.definedSize = kMemoSize;
    else if (info.type == adLongVarBinary) info.definedSize = kJetLongBinarySize;
    else if (IsTextType(info.type) || IsBinaryType(info.type)) info.definedSize = field.size;
    else info.definedSize = FixedTypeSize(info.type);
    info.attributes = adFldUnknownUpdatable;
    if (!field.required) info.attributes |= adFldIsNullable | adFldMayBeNull;
    if (FixedTypeSize(info.type)) info.attributes |= adFldFixed;
    if (IsLongType(info.type)) info.attributes |= adFldLong;
    if (info.type == adNumeric) {
        // A precision of zero or less counts as not given and becomes 18; the scale is taken as it
        // stands.
        info.precision = field.precision > 0 ? field.precision : 18;
        info.scale = field.scale;
    }
    return info;
}

Variant JetTypes::ToVariant(const dao::Value& value) {
    using Kind = dao::Value::Kind;
    switch (value.GetKind()) {
    case Kind::Empty: return Variant();
    case Kind::Null: return Variant::Null();
    case Kind::Boolean: return Variant(value.AsBoolean());
    case Kind::Byte:
    case Kind::Integer:
    // The three integer kinds widen to one, so a Byte 5 and a Long 5 give the same Variant.
    case Kind::Long: return Variant(static_cast<long long>(value.AsLong()));
    case Kind::Currency:
    case Kind::Single:
    case Kind::Double: return Variant(value.AsDouble());
    case Kind::Binary: {
        const std::string& bytes = value.Bytes();
        return Variant(Variant::Bytes(bytes.begin(), bytes.end()));
    }
    case Kind::String:
        // A text the code page cannot hold whole keeps its UTF-8 beside it, as the Variant does.
        return Variant(value.AsString()).WithSourceForm(value.Utf8Form());
    // Because the date leaves as a string, ToValue hands it back to the engine as text.
    default: return Variant(value.AsString());  // dates as VB writes them
    }
}

dao::Value JetTypes::ToValue(const Variant& value) {
    if (value.IsEmpty()) return dao::Value();
    if (value.IsNull()) return dao::Value::Null();
    if (value.IsBoolean()) return dao::Value(value.ToBool());
    if (value.IsInteger()) return dao::Value(value.ToLong());
    if (value.IsDouble() || value.IsDecimal()) return dao::Value(value.ToDouble());
    if (value.IsBytes()) {
        const auto& bytes = value.ToBytes();
        return dao::Value::Binary(std::string(bytes.begin(), bytes.end()));
    }
    // A text read with its UTF-8 beside it (one the code page cannot hold whole) is written so.
    if (value.IsString() && !value.SourceForm().empty() && vb::Utf8ToAnsi(value.SourceForm()) == value.ToString())
        return dao::Value::FromUtf8(value.SourceForm());
    // Also reached when the UTF-8 form does not convert to the Variant's current text: the text
    // wins then.
    return dao::Value(value.ToString());
}

}  // namespace ado
