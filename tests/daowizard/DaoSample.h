#pragma once
// A DAO database the DAO code-block tests read as the wizard reads the user's database: a table
// "Contact List" (a one-field primary key, a two-field index, text, date, currency, Yes/No, memo
// and binary fields) with three rows, a saved query with a PARAMETERS clause and quoted text constants,
// and a plain saved query. The records of an object and its fields come from the file.
#include <memory>
#include <string>
#include <vector>

#include "daowizard/DaoBlockChoices.h"
#include "platform/ado/AdoTestSupport.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/TableDef.h"

namespace qvtest {

class DaoSample {
public:
    static constexpr const char* Table = "Contact List";
    static constexpr const char* ParameterQuery = "Rich Contacts";
    static constexpr const char* PlainQuery = "Contact Names";

    DaoSample() {
        auto db = dao::DBEngine().CreateDatabase(path_);
        for (const char* statement : {
                 "CREATE TABLE [Contact List] ([ID] LONG NOT NULL CONSTRAINT [PrimaryKey] PRIMARY KEY, "
                 "[Last Name] TEXT(50), [Born] DATETIME, [Balance] CURRENCY, [Active] BIT, [Notes] MEMO, "
                 "[Photo] LONGBINARY)",
                 "CREATE INDEX [ByNameBorn] ON [Contact List] ([Last Name], [Born])",
                 "INSERT INTO [Contact List] ([ID], [Last Name], [Born], [Balance], [Active], [Notes]) VALUES "
                 "(1, 'O''Brien', #03/04/1970 00:00:00#, -5, True, 'a, b')",
                 "INSERT INTO [Contact List] ([ID], [Last Name], [Born], [Balance], [Active], [Notes]) VALUES "
                 "(2, 'Smith', #12/24/1985 00:00:00#, 100, False, Null)",
                 "INSERT INTO [Contact List] ([ID], [Last Name], [Born], [Balance], [Active], [Notes]) VALUES "
                 "(3, 'Jones, Jr', #01/02/2001 00:00:00#, 12.5, True, 'x')"})
            db->Execute(statement);
        db->CreateQueryDef(ParameterQuery,
                           "PARAMETERS [Min Balance] Currency, [Name Like] Text;\r\n"
                           "SELECT [ID], [Last Name], [Balance]\r\nFROM [Contact List]\r\n"
                           "WHERE [Balance] >= [Min Balance] AND [Last Name] <> \"x, \"\"y\"\"\"\r\n"
                           "ORDER BY [Last Name];\r\n");
        db->CreateQueryDef(PlainQuery, "SELECT [Last Name] FROM [Contact List]");
        db->Close();
    }

    const std::string& Path() const { return path_; }

    // The record of a table (type 0) or query (type 1) with its fields and, for a query, its
    // parameters, under the convention in use.
    std::shared_ptr<qv::clsRecordset> Record(const std::string& name) {
        auto db = dao::DBEngine().OpenDatabase(path_);
        auto record = std::make_shared<qv::clsRecordset>();
        record->sName(name);
        const bool query = db->QueryDefs().Find(name) != nullptr;
        record->iType(query ? 1 : 0);
        if (query) {
            for (const auto& p : db->QueryDefs()(name).Parameters()) {
                auto field = std::make_shared<qv::clsField>();
                field->iType(p->Type());
                field->sName(p->Name());
                record->Parameters.Add(field);
            }
            record->HasParameters = record->Parameters.Count() > 0;
        }
        const auto& fields = query ? db->QueryDefs()(name).Fields() : db->TableDefs()(name).Fields();
        for (long i = 0; i < fields.Count(); ++i) {
            auto field = std::make_shared<qv::clsField>();
            field->iType(fields(i).Type());
            field->Size(fields(i).Size());
            field->Ordinal(static_cast<int>(i));
            field->sName(fields(i).Name());
            record->Fields.Add(field, field->sName());
        }
        db->Close();
        return record;
    }

    // The choices of a wizard that picked this file and `record`, with the fields at `selected`
    // (positions in the record's fields) ticked.
    qv::DaoBlockChoices Choices(const qv::clsRecordset& record, const std::vector<long>& selected) const {
        qv::DaoBlockChoices choices;
        choices.databasePath = path_;
        choices.recordset = &record;
        for (const auto& field : record.Fields) choices.allFields.push_back(field);
        for (long position : selected) choices.selectedFields.push_back(choices.allFields.at(position));
        return choices;
    }

private:
    adotest::TempFolder folder_;
    std::string path_ = folder_.File("Contacts.mdb");
};

}  // namespace qvtest
