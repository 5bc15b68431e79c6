/*
 * Produces broken variants of a good reply for tests. applyFault is the entry for whole replies:
 * it handles the delay itself, leaves the body to faultyBody and sets the status for the one fault
 * that needs it. Some faults alter the good text, others replace it with a fixed one.
 */
#include "peer/ReplyFaults.h"

#include "core/EncBase64.h"
#include "peer/ReplyBuilder.h"

namespace atlas::peer {

const char* faultName(Fault fault) {
    // Without a default case, compilers that warn about unhandled enumerators can point out a new
    // fault that has no name here.
    switch (fault) {
    case Fault::none:
        return "none";
    case Fault::delay:
        return "delay";
    case Fault::emptyBody:
        return "emptyBody";
    case Fault::blankStart:
        return "blankStart";
    case Fault::htmlPage:
        return "htmlPage";
    case Fault::doctypePage:
        return "doctypePage";
    case Fault::lowercaseHtml:
        return "lowercaseHtml";
    case Fault::notKedata:
        return "notKedata";
    case Fault::badBase64:
        return "badBase64";
    case Fault::tipoTooEarly:
        return "tipoTooEarly";
    case Fault::wrongType:
        return "wrongType";
    case Fault::unknownType:
        return "unknownType";
    case Fault::http404:
        return "http404";
    case Fault::truncated:
        return "truncated";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::string faultyBody(Fault fault, std::string_view good) {
    switch (fault) {
    case Fault::emptyBody:
    case Fault::http404:
        // The two faults share this body; applyFault tells them apart by the status.
        return "";
    case Fault::blankStart:
        return std::string(20, ' ') + std::string(good);
    case Fault::htmlPage:
        return "<HTML><BODY>502 Bad Gateway</BODY></HTML>";
    case Fault::doctypePage:
        return "<!DOCTYPE html><html><body>Maintenance</body></html>";
    case Fault::lowercaseHtml:
        return "<html><body>Service Unavailable</body></html>";
    case Fault::notKedata:
        return "Fatal error: Allowed memory size exhausted";
    case Fault::badBase64: {
        std::string body = KES::ENC_lib::UTF8ToBase64(good);
        // Index 30 is the 31st character, and an asterisk is outside the Base64 alphabet. An
        // encoded body of 30 characters or fewer has no such index and stays as it is.
        if (body.size() > 30) body[30] = '*';
        return body;
    }
    case Fault::tipoTooEarly:
        return "<KEDATA><Tipo>ServerRESPONSE</Tipo><COMPONENTES_PREDEFINIDOS/></KEDATA>";
    case Fault::wrongType:
        return ReplyBuilder::serviceReply("MYIMGGALLERY", {{"img", "i1"}});
    case Fault::unknownType:
        return ReplyBuilder::serviceReply("NOSUCHTYPE", {});
    case Fault::truncated:
        // The half is rounded down: 101 bytes leave 50, and a single byte leaves none.
        return std::string(good.substr(0, good.size() / 2));
    case Fault::none:
    case Fault::delay:
        return std::string(good);
    }
    return std::string(good);
}

PeerReply applyFault(Fault fault, PeerReply good, std::chrono::milliseconds delay) {
    if (fault == Fault::delay) {
        good.delay = delay;
        return good;
    }
    // Status, content type and delay stay those of the good reply, so the HTML error pages keep
    // its status too.
    good.body = faultyBody(fault, good.body);
    if (fault == Fault::http404) good.status = 404;
    return good;
}

} // namespace atlas::peer
