/*
 * Supplies complete sample replies on top of ReplyBuilder. For a download, recordFor maps the
 * instruction to a reply type through typeFor and chooses the layout by that type. The other
 * methods fill in the element names of one reply kind and leave framing to ReplyBuilder.
 */
#include "peer/ReplyRecords.h"

namespace atlas::peer {

// The match is exact, including case. An empty result tells recordFor that there is no record.
std::string ReplyRecords::typeFor(std::string_view instruction) {
    if (instruction == "DownloadESTRUCTURE") return "ESTRUCTURE";
    if (instruction == "DownloadHISTOLOGY") return "HISTOLOGY";
    if (instruction == "DownloadENVIRONMENT") return "ENVIRONMENT";
    if (instruction == "DownloadTEXTURE") return "TEXTURE";
    if (instruction == "DownloadMESH") return "MESH";
    if (instruction == "DownloadMOVIE") return "MOVIE";
    if (instruction == "DownloadTRANSLATION") return "TRANSLATION";
    return "";
}

std::string ReplyRecords::recordFor(std::string_view instruction, std::string_view id) {
    const std::string type = typeFor(instruction);
    if (type.empty()) return "";
    if (type == "TRANSLATION") {
        // Searching backwards from position 0 tests for a prefix. An id such as "t_0007" gets all
        // seven languages, while "abc" gets just "es abc" and "en abc".
        if (id.rfind("t_", 0) == 0) return translation(numberedTexts(id));
        return translation("es " + std::string(id), "en " + std::string(id));
    }
    // These two types have KEDATA as root and an empty element named after the type; the remaining
    // ones use the type itself as root.
    if (type == "ENVIRONMENT" || type == "MOVIE")
        return ReplyBuilder::contentRecord("KEDATA", type, id, "  <" + type + "/>\n");
    return ReplyBuilder::contentRecord(type, type, id, "  <COMPONENTES_PREDEFINIDOS/>\n");
}

std::string ReplyRecords::remoteError(const RemoteErrorValues& v, std::string_view omit) {
    const ReplyValues all{{"ErrorTITLE", v.title},      {"ErrorMSG", v.message},
                          {"ErrorTXT_ID", v.pictureId}, {"STOPGAME", v.stopGame ? "True" : "False"},
                          {"link1_msg", v.link1Text},   {"link1_url", v.link1Url},
                          {"link2_msg", v.link2Text},   {"link2_url", v.link2Url}};
    ReplyValues kept;
    for (const auto& value : all)
        if (value.first != omit) kept.push_back(value);
    return ReplyBuilder::serviceReply("REMOTEERROR", kept);
}

std::string ReplyRecords::welcome(const ReplyValues& values) {
    return ReplyBuilder::serviceReply("WELCOME_MSG", values);
}

std::string ReplyRecords::framework(std::string_view frameworkXml) {
    // The XML goes in unescaped and must be well formed for the reply to be so.
    return ReplyBuilder::serviceReplyXml("FRAMEWORK",
                                         "    <framework>" + std::string(frameworkXml) + "</framework>\n");
}

std::string ReplyRecords::gallery(const std::vector<std::string>& imageIds) {
    ReplyValues values;
    // An empty list gives a valid reply without any img element.
    for (const auto& id : imageIds)
        values.emplace_back("img", id);
    return ReplyBuilder::serviceReply("MYIMGGALLERY", values);
}

std::string ReplyRecords::translation(std::string_view es, std::string_view en) {
    return ReplyBuilder::serviceReply("TRANSLATION",
                                      {{"trans_ES", std::string(es)}, {"trans_EN", std::string(en)}});
}

std::string ReplyRecords::translation(const ReplyValues& texts, std::string_view headerId) {
    if (headerId.empty()) return ReplyBuilder::serviceReply("TRANSLATION", texts);
    std::string values;
    // Escapes here because contentRecord inserts its sections unchanged, whereas serviceReply in
    // the branch above escapes the values itself.
    for (const auto& [name, text] : texts)
        values += "    <" + name + ">" + ReplyBuilder::escape(text) + "</" + name + ">\n";
    return ReplyBuilder::contentRecord("KEDATA", "TRANSLATION", headerId,
                                       "  <COMPONENTES_PREDEFINIDOS>\n" + values +
                                           "  </COMPONENTES_PREDEFINIDOS>\n");
}

ReplyValues ReplyRecords::numberedTexts(std::string_view id) {
    // Drops the prefix when there is one and otherwise uses the whole id, so "t_0007" and "0007"
    // give the same texts.
    const std::string digits(id.substr(id.rfind("t_", 0) == 0 ? 2 : 0));
    ReplyValues texts;
    // Each code forms both the element name and the start of the text: for "0007", trans_LA holds
    // "LA 0007".
    for (const char* code : {"LA", "ES", "EN", "PR", "FR", "IT", "GR"})
        texts.emplace_back("trans_" + std::string(code), std::string(code) + " " + digits);
    return texts;
}

} // namespace atlas::peer
