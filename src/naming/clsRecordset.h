#pragma once
// One object of a data source that code can be generated for: a table, view, query, stored
// procedure or Data Environment command. Writing sName derives VBName, SimpleName and
// ConstantName from the convention in use; Library must hold its final value by then.
#include <memory>
#include <string>

#include "naming/clsField.h"
#include "platform/vb/Collection.h"

namespace qv {

class clsRecordset {
public:
    bool HasParameters = false;
    // The object's parameters and fields in the order the reader adds them, keyed by name where
    // the reader gives one; the records are shared with the pickers and wizards that read them.
    vb::Collection<std::shared_ptr<clsField>> Parameters;
    vb::Collection<std::shared_ptr<clsField>> Fields;
    vb::Collection<std::string> Indexes;
    // 1 text, 2 table, 4 stored procedure (Data Environment commands).
    long CommandType = 0;
    std::string Library = "DAO";
    bool SystemObject = false;
    std::string Description;
    bool Attached = false;
    bool ReturnsRecords = false;
    bool Updatable = false;
    long QueryType = 0;
    long TableType = 0;
    // The schema the object lives in where it is not the connection's own; sName is then the
    // name qualified by it ("shop.customer"). Empty for every other object.
    std::string Schema;
    // The argument types in parentheses of a routine listed with them because its schema holds
    // others of its name ("(integer, text)", "()" for none): sName ends with them; they name no
    // part of the routine's name, but tell a call and a catalog lookup which routine of that
    // name it is. Empty for every other object.
    std::string Signature;

    // Names built on SimpleName by the convention in use at the call.
    std::string CollectionName() const;
    std::string ObjectDefine(bool bUDT = true) const;
    std::string ObjectName() const;

    const std::string& SimpleName() const { return simpleName_; }
    const std::string& ConstantName() const { return constantName_; }
    const std::string& VBName() const { return vbName_; }

    const std::string& sName() const { return sName_; }
    // A failure of the engine reaches the caller and leaves the record as it was.
    void sName(const std::string& value);
    // The object's name as the data-access layer reads it back (ado::ObjectName): sName (without
    // a routine's Signature), its schema a part of its own, a name that holds a "." in quotes.
    std::string ObjectText() const;
    // The name the catalog lists the object by within its schema: ObjectText's last part, with a
    // routine's Signature.
    std::string CatalogName() const;
    // ADO: 0 table, 1 view, 2 stored procedure, 3 command; DAO: 0 table, 1 query.
    int iType() const { return iType_; }
    // Raises error 6 (overflow) for a value outside 16 bits.
    void iType(long value);

private:
    std::string simpleName_;
    std::string constantName_;
    std::string vbName_;
    std::string sName_;
    short iType_ = 0;
};

}  // namespace qv
