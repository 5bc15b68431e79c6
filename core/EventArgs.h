/*
 * Carries data to callbacks in classes derived from FxArgs, each filled by its constructor and
 * read through public fields. Two of them hold a shared pointer, which keeps the object alive for
 * as long as the argument exists.
 */
#pragma once
// The small records that travel with callbacks.
#include "core/AtlasObject.h"
#include "core/FxHandler.h"

#include <memory>
#include <string>

namespace KES {
namespace ENLACER_lib {
// A declaration is enough here, since a shared_ptr can be held and moved without the complete
// type.
class ATLAS_PendienteDeProcesamiento;
}

// A processing-queue entry that is ready.
class PP_arg : public FxArgs {
  public:
    // The parameter hides the field of the same name, so std::move takes from the parameter.
    explicit PP_arg(std::shared_ptr<ENLACER_lib::ATLAS_PendienteDeProcesamiento> PP) : PP(std::move(PP)) {}
    std::shared_ptr<ENLACER_lib::ATLAS_PendienteDeProcesamiento> PP;
};

// One record, given to a selection callback.
class AO_arg : public FxArgs {
  public:
    explicit AO_arg(std::shared_ptr<ATLAS_OBJECT> AO) : AO(std::move(AO)) {}
    std::shared_ptr<ATLAS_OBJECT> AO;
};

// What the error window shows.
class ERROR_arg : public FxArgs {
  public:
    // The link texts default to empty, so a caller without links can leave them out; a second link
    // can be given only after the first.
    ERROR_arg(bool ShowBackButton, std::string ErrorTITLE, std::string ErrorMSG, std::string ErrorTXT_ID,
              std::string link1_msg = "", std::string link1_url = "", std::string link2_msg = "",
              std::string link2_url = "")
        : ShowBackButton(ShowBackButton), ErrorTITLE(std::move(ErrorTITLE)), ErrorMSG(std::move(ErrorMSG)),
          ErrorTXT_ID(std::move(ErrorTXT_ID)), link1_msg(std::move(link1_msg)),
          link1_url(std::move(link1_url)), link2_msg(std::move(link2_msg)), link2_url(std::move(link2_url)) {}

    bool ShowBackButton;
    std::string ErrorTITLE;
    std::string ErrorMSG;
    std::string ErrorTXT_ID;
    std::string link1_msg;
    std::string link1_url;
    std::string link2_msg;
    std::string link2_url;
};

} // namespace KES
