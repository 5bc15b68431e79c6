#pragma once
// The translators' list: one SQL line per distinct text with its Spanish and English messages,
// kept for the whole run in GV.TRANS.toTranslateList.
#include <string>

namespace KES::TRANS_lib {

class TransHelper;

// The text as an SQL string literal for a back-end that reads backslash as an escape: quoted,
// each quote doubled, each backslash doubled and each NUL written "\0".
std::string SqlLiteral(const std::string& text);
// Adds the line of `th` unless it is still a numbered reference, already listed, or lacks a
// Spanish or an English message.
void WriteToTranslationList(const TransHelper& th);

} // namespace KES::TRANS_lib
