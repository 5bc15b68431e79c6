#pragma once
// Numbered translations: "*" + twelve digits inside a text names the translation record
// "t_" + those digits, fetched through the resource lookup and put into the waiting text in
// one language.
#include "core/AtlasTranslation.h"
#include "core/TaskItem.h"
#include "net/Recipiente.h"

#include <memory>
#include <string>

namespace KES::TRANS_lib {

using TaskPtr = std::shared_ptr<TASK_lib::TASK_ITEM>;

// The whole text reads as a signed decimal 64-bit integer, blanks allowed around it.
bool CheckIfIsNumeric(const std::string& NumberID);
// The text's first "*" is followed by twelve characters that read as a whole number.
bool HasTraslations(const std::string& text);
// Requests every reference of `text` for `recipiente` (a translators' line is added for a
// text) and completes `TI` at once when the text's first "*" starts no reference. Returns the
// text.
std::string parseTRANSLATION_init(const TaskPtr& TI, std::string& text,
                                  const ENLACER_lib::Recipiente& recipiente);
std::string parseTRANSLATION_sub(const TaskPtr& TI, std::string& text,
                                 const ENLACER_lib::Recipiente& recipiente, bool FindAndDownloadAllItems,
                                 bool NotImportant);
// One lookup per reference, each a new item of TI's multi-task that TI waits on.
void FindAndDownloadTrans(const TaskPtr& TI, const std::string& text,
                          const ENLACER_lib::Recipiente& recipiente, bool NotImportant);
// Replaces the record's reference in the text by its text in `LangCode` (empty: the user's);
// a code without a field of the record gets English. The result also becomes the record's val.
std::string GetFinalTranslation(ATLAS_Translation& AT, std::string& Texto_para_traducir,
                                const std::string& LangCode);
std::string GetFinalTranslation(ATLAS_Translation& AT, std::string& Texto_para_traducir);

} // namespace KES::TRANS_lib
