/*
 * Generates the Visual Basic lines that declare, bind and copy recordset fields, in the reference
 * style the choices name. Dim declares what a style needs, Set binds the Field objects, and Assign
 * copies values between fields and variables, controls or object properties; ArraySetup sizes the
 * arrays that Assign fills. Lines for the spot itself are returned, while constants, set-up and
 * declarations go into the shared sections. The functions agree through names built from the same
 * choices and the current naming, so a name changed in one place has to change in the others.
 */
#include "codegen/FieldBlocks.h"

#include "codegen/CodeLines.h"
#include "naming/basNaming.h"
#include "platform/vb/Error.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

// Generation cannot go on without a recordset, so a missing one is raised as a Visual Basic error
// before it is used.
const clsRecordset& RecordsetOf(const FieldBlockChoices& choices) {
    if (!choices.recordset) vb::Raise(vb::err::ObjectVariableNotSet);
    return *choices.recordset;
}

// RCONST_FIELDCONST: the constant of a field's position in the recordset.
std::string PositionConstant(const FieldBlockChoices& choices, const clsField& field) {
    // Dim writes this name in a Const line while FieldReference and Set use it, so all of them
    // must get it from here.
    return RecordsetOf(choices).ConstantName() + "_" + field.ConstantName();
}

// The positions run parallel to choices.fields. A list that is too short raises an error naming
// the field, so no wrong constant is written.
long PositionOf(const FieldBlockChoices& choices, std::size_t field) {
    if (field >= choices.positions.size())
        vb::Raise(vb::err::SubscriptOutOfRange, "No position for field " + choices.fields[field]->sName());
    return choices.positions[field];
}

bool IsRecordObject(const std::string& source) { return source == "UDT" || source == "Class"; }

// The value a field is written from or read into.
std::string ValueOf(const FieldBlockChoices& choices, const clsField& field, const std::string& source,
                    const std::string& dimension) {
    // An empty source means the same as "Variables". For an array the result is an element indexed
    // by the naming's "Index" variable, which Assign declares and counts up.
    if (source.empty() || source == "Variables") {
        const clsNaming& naming = basNaming::CurrentNaming();
        if (dimension != "Array") return choices.scopePrefix + field.VariableName();
        return choices.scopePrefix + naming.ArrayPrefix() + field.VariableName() + "(" +
               naming.NameVariable("Long", "Index") + ")";
    }
    // The leading dot works only inside the With line that OpenRecordObject writes.
    if (IsRecordObject(source)) return "." + field.PropertyName();
    if (source == "Controls") return field.ControlName();
    vb::Raise(vb::err::InvalidProcedureCall, "Internal error: unknown value source \"" + source + "\"");
}

// The lines ahead of the field lines when the values are an object's properties: its declaration
// and creation when the fields are read into it, and the With line.
std::string OpenRecordObject(const FieldBlockChoices& choices, CodeSections& sections,
                             const std::string& source, bool valuesToFields, const std::string& indent,
                             const std::string& dimension) {
    const clsRecordset& recordset = RecordsetOf(choices);
    const clsNaming& naming = basNaming::CurrentNaming();
    const std::string object = recordset.ObjectName();
    const std::string type = recordset.ObjectDefine(source == "UDT");
    const std::string element = choices.scopePrefix + naming.ArrayPrefix() + object + "(" +
                                naming.NameVariable("Long", "Index") + ")";
    const std::string collection = choices.scopePrefix + recordset.CollectionName();
    std::string lines;
    if (!valuesToFields) {
        // Reading into a single object or a collection goes through one plain object, declared
        // here. For an array the elements are the objects, so there is none to declare.
        if (dimension != "Array")
            sections.constants += CodeLines::Line({"'Declare object"}) +
                                  CodeLines::Line({"Dim ", object, " As ", type}) + CodeLines::EmptyLine();
        // Creation stands among the returned lines and not in a section, so it runs each time the
        // field lines run. For a collection this matters: it holds references, and one object
        // added repeatedly would show the last record in every entry.
        if (source == "Class")
            lines += CodeLines::Line({indent, "Set ", dimension == "Array" ? element : object, " = New ", type});
    }
    // An array uses its indexed element. The scope prefix goes on a single object only when it is
    // written to the fields; when reading, or with a collection, the name is the unprefixed one.
    std::string target = object;
    if (dimension == "Array") target = element;
    else if (dimension != "Collection" && valuesToFields) target = choices.scopePrefix + object;
    if (dimension == "Collection") {
        sections.before += CodeLines::Line({"'Setup the collection variable"});
        // A local collection gets a real Dim. For Module and Global scope the declaration cannot
        // stand inside the procedure, so it is written as a comment to be moved, with Public for
        // Global and Dim for Module.
        if (choices.scopeName == "Local") {
            sections.before += CodeLines::Line({"Dim ", collection, " As Collection"});
        } else if (choices.scopeName == "Module" || choices.scopeName == "Global") {
            sections.before += CodeLines::Line({"'Place this line in the declarations section"}) +
                               CodeLines::Line({"'", choices.scopeName == "Global" ? "Public " : "Dim ",
                                                collection, " As Collection"});
        }
        // Going into the before section, the collection is created once ahead of the body and not
        // again with each record.
        sections.before += CodeLines::Line({"Set ", collection, " = New Collection"}) + CodeLines::EmptyLine();
    }
    return lines + CodeLines::Line({indent, "With ", target});
}

}  // namespace

// The result keeps the order and shares the field objects with the input list.
std::vector<std::shared_ptr<clsField>> FieldBlocks::Writable(const std::vector<std::shared_ptr<clsField>>& fields) {
    std::vector<std::shared_ptr<clsField>> writable;
    for (const auto& field : fields)
        if (!field->Calculated()) writable.push_back(field);
    return writable;
}

std::string FieldBlocks::FieldReference(const FieldBlockChoices& choices, std::size_t field) {
    const clsField& f = *choices.fields[field];
    const std::string& recordset = RecordsetOf(choices).VBName();
    // Styles 1 and 3 stand on their own: for a recordset rs and a field Name they give rs("Name")
    // and rs![Name]. Style 2 needs the constants from Dim, style 0 the variables from Dim and Set,
    // and style 4 all of these. An unknown style gives an empty string.
    switch (choices.fieldStyle) {
        case 0: return f.VBName();
        case 1: return recordset + "(" + CodeLines::StringLiteral(f.sName()) + ")";
        case 2: return recordset + "(" + PositionConstant(choices, f) + ")";
        case 3: return recordset + "![" + f.sName() + "]";
        case 4: return "aoField(FLD_" + f.ConstantName() + ")";
        default: return {};
    }
}

std::string FieldBlocks::Dim(const FieldBlockChoices& choices, CodeSections& sections) {
    const std::string library = DialectLibrary(choices.dialect);
    std::string lines;
    vb::ErrorTrap trap(DialectForm(choices.dialect), "CodeFieldsDim");
    trap([&] {
        const auto& fields = choices.fields;
        switch (choices.fieldStyle) {
            case 0:
                for (const auto& f : fields) lines += CodeLines::Line({"Dim ", f->VBName(), " as ", library, ".Field"});
                break;
            case 2:
                for (std::size_t i = 0; i < fields.size(); ++i)
                    sections.constants += CodeLines::Line({"Const ", PositionConstant(choices, *fields[i]), " = ",
                                                           std::to_string(PositionOf(choices, i))});
                sections.constants += CodeLines::EmptyLine();
                break;
            case 4:
                lines = CodeLines::Line({"Dim aoField(", std::to_string(fields.size()), ") as ", library, ".Field"});
                // Two numbers are kept apart here: the first constant is the field's position in
                // the recordset, the FLD_ one its place among the chosen fields, counted from 0. A
                // field chosen first but at position 5 gets 5 and 0.
                for (std::size_t i = 0; i < fields.size(); ++i)
                    sections.constants += CodeLines::Line(
                        {"Const ", PositionConstant(choices, *fields[i]), " = ", std::to_string(PositionOf(choices, i)),
                         ", FLD_", fields[i]->ConstantName(), " = ", std::to_string(i)});
                sections.constants += CodeLines::EmptyLine();
                break;
            default: break;
        }
    });
    return trap.Cancelled() ? std::string() : lines;
}

std::string FieldBlocks::Set(const FieldBlockChoices& choices) {
    std::string lines;
    vb::ErrorTrap trap(DialectForm(choices.dialect), "CodeFieldsSet");
    trap([&] {
        const std::string& recordset = RecordsetOf(choices).VBName();
        // Only styles 0 and 4 hold Field objects that need binding, the first by field name and
        // the second by position constant; the other styles yield no lines.
        for (const auto& f : choices.fields) {
            if (choices.fieldStyle == 0)
                lines += CodeLines::Line(1, {"Set ", f->VBName(), " = ", recordset, "(",
                                             CodeLines::StringLiteral(f->sName()), ")"});
            else if (choices.fieldStyle == 4)
                lines += CodeLines::Line(1, {"Set aoField(FLD_", f->ConstantName(), ") = ", recordset, "(",
                                             PositionConstant(choices, *f), ")"});
        }
    });
    return trap.Cancelled() ? std::string() : lines;
}

std::string FieldBlocks::Assign(const FieldBlockChoices& choices, CodeSections& sections,
                                const std::string& source, bool valuesToFields, std::string& indent,
                                const std::string& dimension) {
    std::string lines;
    std::string increment;
    vb::ErrorTrap trap(DialectForm(choices.dialect), "CodeFieldsAssign");
    const bool record = IsRecordObject(source);
    if (record) {
        // The indent is the caller's own string and stays one tab deeper after the return, so
        // lines the caller adds with it line up with the With block.
        indent += "\t";
        trap([&] { lines += OpenRecordObject(choices, sections, source, valuesToFields, indent, dimension); });
    }
    for (std::size_t i = 0; i < choices.fields.size(); ++i) {
        trap([&] {
            const clsField& f = *choices.fields[i];
            // A calculated field cannot be written, so it is passed over in this direction and
            // still read in the other.
            if (valuesToFields && f.Calculated()) return;
            const std::string reference = FieldReference(choices, i);
            const std::string value = ValueOf(choices, f, source, dimension);
            // Variable lines stand one tab inside the indent, and the index line below takes this
            // tab to line up with them. With an indent of one tab both have two. For an object the
            // indent has already grown, so no extra tab is needed.
            if (source.empty() || source == "Variables") increment = "\t";
            // Only reading goes through NullSafe, because there the Null could come from the
            // field.
            lines += valuesToFields ? CodeLines::Line({indent, "\t", reference, " = ", value})
                                    : CodeLines::Line({indent, "\t", value, " = ", f.NullSafe(reference)});
        });
    }
    trap([&] {
        if (record) {
            lines += CodeLines::Line({indent, "End With"});
            // The object is added after End With, when its properties have been filled.
            if (dimension == "Collection")
                lines += CodeLines::Line({indent, choices.scopePrefix, RecordsetOf(choices).CollectionName(), ".Add ",
                                          RecordsetOf(choices).ObjectName()});
        }
        if (dimension == "Array") {
            const clsNaming& naming = basNaming::CurrentNaming();
            const std::string index = naming.NameVariable("Long", "Index");
            lines += CodeLines::Line({indent, increment, index, " = ", index, " + 1"});
            // Repeated calls may declare the index more than once; CodeSections::DeclarationsFor
            // keeps the first Dim line of a name.
            sections.Declare(naming.DeclareVariable("Long", "Index"));
        }
    });
    return trap.Cancelled() ? std::string() : lines;
}

std::string FieldBlocks::ArraySetup(const FieldBlockChoices& choices, CodeSections& sections,
                                    const std::string& source) {
    std::string lines;
    vb::ErrorTrap trap(DialectForm(choices.dialect), "CodeFieldsArraySetup");
    trap([&] {
        const clsNaming& naming = basNaming::CurrentNaming();
        const clsRecordset& recordset = RecordsetOf(choices);
        const std::string recordCount = naming.NameVariable("Long", "RecordCount");
        lines = CodeLines::Line({"'Setup array"});
        // With the status code chosen, neither the count nor its declaration is written here, yet
        // the ReDim lines still use the variable, so the code around them has to supply it.
        if (!choices.status) {
            // DAO counts only the records visited so far in some recordset types, so the last one
            // is visited first. This leaves the recordset on its last record, and a loop that
            // follows has to start from the first again.
            if (choices.dialect == CodeDialect::DAO) lines += CodeLines::Line(1, {recordset.VBName(), ".MoveLast"});
            lines += CodeLines::Line(1, {recordCount, " = ", recordset.VBName(), ".RecordCount"});
            sections.Declare(naming.DeclareVariable("Long", "RecordCount"));
        }
        const std::string keyword = choices.scopeName == "Global" ? "Public" : "Dim";
        const std::string arrays = choices.scopePrefix + naming.ArrayPrefix();
        const bool local = choices.scopeName == "Local";
        std::string declarations;
        if (source == "Variables") {
            for (const auto& f : choices.fields) {
                lines += CodeLines::Line(1, {"ReDim ", arrays, f->VariableName(), "(", recordCount, ")"});
                // A local array needs no separate declaration, as ReDim makes it inside the
                // procedure. For the wider scopes the line is written as a comment, to be moved to
                // the declarations section.
                if (!local) declarations += CodeLines::Line({"'", keyword, " ", arrays, f->ArrayDeclare()});
            }
        } else if (IsRecordObject(source)) {
            const std::string object = recordset.ObjectName();
            const std::string type = recordset.ObjectDefine(source == "UDT");
            lines += CodeLines::Line(1, {"ReDim ", arrays, object, "(", recordCount, ") As ", type});
            if (!local) declarations = CodeLines::Line({"'", keyword, " ", arrays, object, "() As ", type});
        }
        // The block goes ahead of the declarations gathered so far, with its heading first. As
        // comment lines they declare no name for DeclarationsFor, so they are kept there.
        if (!declarations.empty())
            sections.declarations = CodeLines::Line({"'Place in declarations section"}) + declarations +
                                    sections.declarations + CodeLines::EmptyLine();
    });
    return trap.Cancelled() ? std::string() : lines;
}

}  // namespace qv
