#pragma once
// The lines both code wizards write around the records of a recordset: the loop's first and last
// line and the line that saves the current record.
//
//   loop type  start                   end
//   1          While c = False         Wend
//   2          Do While c = False      Loop
//   3          Do Until c = True       Loop
//   4          "Do " (trailing blank)  Loop While c = False
//   5          "Do "                   Loop Until c = True
//   other      ""                      ""
#include <string>

namespace qv {

class RecordBlocks {
public:
    // No indent and no line end: the generator adds both.
    static std::string LoopStart(int loopType, const std::string& endCondition);
    static std::string LoopEnd(int loopType, const std::string& endCondition);
    // "R.Update" and CR LF, no indent.
    static std::string UpdateLine(const std::string& recordsetName);
};

}  // namespace qv
