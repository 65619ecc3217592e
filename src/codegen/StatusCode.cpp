/*
 * Writes the Visual Basic text that reports progress around a record loop. Open declares the
 * variables and gives the lines that go before the loop; Update gives the lines that go inside it.
 * The two share no state except the options, so both must get the same interval: Update uses
 * variables that Open declares only for that interval. The variable names agree because both
 * methods take them from the naming convention in use, which must not change between the calls.
 */
#include "codegen/StatusCode.h"

#include "codegen/CodeLines.h"
#include "naming/basNaming.h"
#include "platform/vb/ErrorTrap.h"

namespace qv {

namespace {

// The values are those of CodeOptions::statusInterval, so their order must stay. A number outside
// the list is handled like EachRecord.
enum Interval { EachRecord, Every10th, OnePercent, FivePercent, HalfSecond, OneSecond };

// The generated code's status variables, named by the convention in use.
struct StatusNames {
    std::string counter, recordCount, statusStep, timeCheck, percent, percentPrev, status;

    // Type and base name of each variable must match the DeclareVariable calls in
    // DeclareStatusVariables, or the generated code would use names it never declares.
    StatusNames() {
        const clsNaming& n = basNaming::CurrentNaming();
        counter = n.NameVariable("Long", "Counter");
        recordCount = n.NameVariable("Long", "RecordCount");
        statusStep = n.NameVariable("Long", "StatusStep");
        timeCheck = n.NameVariable("Double", "TimeCheck");
        percent = n.NameVariable("Integer", "Percent");
        percentPrev = n.NameVariable("Integer", "PercentPrev");
        status = n.NameVariable("String", "Status");
    }
};

void DeclareStatusVariables(int interval, CodeSections& sections) {
    const clsNaming& n = basNaming::CurrentNaming();
    sections.Declare("'Status variables");
    sections.Declare(n.DeclareVariable("Long", "RecordCount"));
    sections.Declare(n.DeclareVariable("Integer", "Percent"));
    sections.Declare(n.DeclareVariable("String", "Status"));
    if (interval == OnePercent) sections.Declare(n.DeclareVariable("Integer", "PercentPrev"));
    if (interval == FivePercent) sections.Declare(n.DeclareVariable("Long", "StatusStep"));
    if (interval == HalfSecond || interval == OneSecond)
        sections.Declare(n.DeclareVariable("Double", "TimeCheck"));
    sections.Declare(n.DeclareVariable("Long", "Counter"));
}

}  // namespace

std::string StatusCode::Open(const CodeOptions& options, const std::string& recordsetName,
                             CodeSections& sections) {
    if (!options.status) return {};
    const int interval = options.statusInterval;
    std::string lines;
    vb::ErrorTrap trap(DialectForm(options.dialect), "CodeStatusOpen");
    trap([&] { DeclareStatusVariables(interval, sections); });
    trap([&] {
        const StatusNames v;
        lines = CodeLines::Line({"'Setup status"});
        // This leaves the recordset on its last record, so the generated code has to move back to
        // the first one before it loops.
        if (options.dialect == CodeDialect::DAO) lines += CodeLines::Line(1, {recordsetName, ".MoveLast"});
        lines += CodeLines::Line(1, {v.recordCount, " = ", recordsetName, ".RecordCount"});
        if (interval == FivePercent) {
            // Assigning to a Visual Basic Long rounds: 200 records give a step of 10, but 5
            // records give 0.25 and so 0. The next line lifts that to 1, since Mod 0 in the loop
            // would raise an error.
            lines += CodeLines::Line(1, {v.statusStep, " = ", v.recordCount, " / 20"});
            lines += CodeLines::Line(1, {"If ", v.statusStep, " = 0 Then ", v.statusStep, " = 1"});
        } else if (interval == HalfSecond || interval == OneSecond) {
            lines += CodeLines::Line(1, {v.timeCheck, " = Timer()"});
        }
        lines += CodeLines::Line(1, {v.counter, " = 0"});
        lines += CodeLines::Line(1, {"'ctlStatus = \"\""});
        lines += CodeLines::EmptyLine();
    });
    // After a Cancel the text is dropped, but declarations already added to the sections stay
    // there.
    return trap.Cancelled() ? std::string() : lines;
}

std::string StatusCode::Update(const CodeOptions& options) {
    if (!options.status) return {};
    const StatusNames v;
    std::string test, closing;
    switch (options.statusInterval) {
        case Every10th:
            test = CodeLines::Line(1, {"If ", v.counter, " Mod 10 = 0 Then"});
            closing = CodeLines::Line(1, {"End If"});
            break;
        case OnePercent:
            test = CodeLines::Line(1, {"If ", v.percent, " <> ", v.percentPrev, " Then"});
            // The copy stands after End If, which changes nothing while both values are equal.
            // Open sets no start value, so the variable begins at 0 as a Visual Basic Integer
            // does: with 200 records the first status appears at record 2, when the percentage
            // becomes 1.
            closing = CodeLines::Line(1, {"End If"}) +
                      CodeLines::Line(1, {v.percentPrev, " = ", v.percent});
            break;
        case FivePercent:
            test = CodeLines::Line(1, {"If ", v.counter, " Mod ", v.statusStep, " = 0 Then"});
            closing = CodeLines::Line(1, {"End If"});
            break;
        case HalfSecond:
        case OneSecond:
            test = CodeLines::Line(
                1, {"If (Timer() - ", v.timeCheck, ") > ",
                    options.statusInterval == HalfSecond ? "0.5" : "1", " Then"});
            // The time is taken again inside the If, so the next wait is measured from the last
            // status shown and not from the last record.
            closing = CodeLines::Line(2, {v.timeCheck, " = Timer()"}) +
                      CodeLines::Line(1, {"End If"});
            break;
        default: break;
    }
    // Without a test there is no If block around the status lines, so they stay at one tab.
    const int indent = test.empty() ? 1 : 2;
    // Str$ puts a blank before a number that is not negative, which is why the literals end
    // without one: record 5 of 20 reads "record 5 of 20, 25% complete." after the verb.
    return CodeLines::EmptyLine() + CodeLines::Line({"'Update the status"}) +
           CodeLines::Line({"'Increment counter & calculate percentage complete"}) +
           CodeLines::Line(1, {v.counter, " = ", v.counter, " + 1"}) +
           CodeLines::Line(1, {v.percent, " = Int((", v.counter, "/", v.recordCount, ")*100)"}) +
           test + CodeLines::Line(indent, {v.status, " = \"\""}) +
           CodeLines::Line(indent, {v.status, " = ", v.status, " & \"", options.verb,
                                    " record\" & Str$(", v.counter, ")"}) +
           CodeLines::Line(indent, {v.status, " = ", v.status, " & \" of\" & Str$(",
                                    v.recordCount, ") & \",\" & Str$(", v.percent,
                                    ") & \"% complete.\""}) +
           CodeLines::Line(indent, {"'ctlStatus = ", v.status}) +
           CodeLines::Line(indent, {"DoEvents"}) + closing + CodeLines::EmptyLine();
}

}  // namespace qv
