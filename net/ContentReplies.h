#pragma once
// Handlers of replies that carry one content record: each builds the record under the request's
// item id, gives it to the request's task item (not for translations), resets the transfer record
// and registers the record, which puts it on the ready-to-load list for its receivers.
#include "net/ReplyHelpers.h"
#include "platform/scene/Routine.h"

#include <pugixml.hpp>

#include <memory>
#include <string>

namespace KES::ENLACER_lib {

// The record keeps the text in Str (structures, histologies, meshes) or in a text reader SR
// (compositions, textures), for its own reader. Never fail.
void Deserializar_ESTRUCTURE(std::string text, const PPPtr& PP);
void Deserializar_Histology(std::string text, const PPPtr& PP);
void Deserializar_ENVIRONMENT(std::string text, const PPPtr& PP);
void Deserializar_Textura(std::string text, const PPPtr& PP);
void Deserializar_Mesh(std::string text, const PPPtr& PP);
// The language texts under COMPONENTES_PREDEFINIDOS (with or without a Datos header); the record
// keeps the document. Without that element the item fails with a format error. Never fails.
void Deserializar_TRANSLATION(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP);
// A label list record under the item id keeping the document; its receivers ("LOAD_LL" or the
// labelling kind, with the list id) get it from the hand-over. Never fails.
void Deserializar_LABELLIST(const std::shared_ptr<pugi::xml_document>& doc, const PPPtr& PP);
// A movie reply carries nothing playable: one frame later an empty movie record is registered
// under the item id and the task item is completed with it. Never fails.
platform::Routine Deserializar_Movie(std::shared_ptr<pugi::xml_document> doc, PPPtr PP);

} // namespace KES::ENLACER_lib
