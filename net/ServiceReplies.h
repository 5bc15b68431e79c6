#pragma once
// Handlers of service replies (values under COMPONENTES_PREDEFINIDOS): the welcome document, the
// image gallery, the browser framework, a remote error, and the menu and search documents.
#include "net/ReplyHelpers.h"

#include <pugixml.hpp>

#include <memory>

namespace KES::ENLACER_lib {

// Registers the document as "WELCOMEMSG", then marks the task item ready; resets. Never fails.
void Deserializar_WelcomeMSG(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP);
// The whole document as XML text in server_msg; task item ready; resets. Never fails.
void Deserializar_MYIMGGALLERY(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP);
// The element framework (with its tags) in server_msg; task item ready. Without that element the
// item fails with a format error. Never fails.
void Deserializar_FRAMEWORK(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP);
// An error-window record "REMOTEERROR" from the eight elements; the task item gets the error
// and title + "\n" + message; a pending receiver for "REMOTEERROR" with the task item is added
// and the record registered, so its hand-over marks the task ready and opens the window. With an
// element missing the item fails with a format error and no window. Never fails.
void Deserializar_REMOTEERROR(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP);
// Offered for menu and search documents (no reply type routes to them). Never fail.
void Deserializar_MAINMENU(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP);
void Deserializar_SEARCHEDLIST(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP);

} // namespace KES::ENLACER_lib
