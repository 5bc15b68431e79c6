/*
 * PlaySound loads a clip into the single source only while that source is idle, and Login replaces
 * the credentials only for a different user or id.
 */
#include "core/GV_packs.h"

#include "platform/base/Log.h"
#include "platform/system/SystemInfo.h"

namespace KES::GV_packs {

void SOUND::PlaySound(const std::shared_ptr<platform::AudioClip>& Sound) {
    if (platform::SystemInfo::platform() == platform::PlatformKind::WebPage || !fuente) return;
    if (fuente->isPlaying()) {
        platform::Log::error("Already playing  " + (fuente->clip() ? fuente->clip()->name : std::string()));
        return;
    }
    fuente->setClip(Sound);
    fuente->play();
}

void USER::Login(const std::string& id, const std::string& session, const std::string& user,
                 const std::string& pass) {
    // Session and password are not compared, so a change in those alone leaves the stored
    // credentials as they are.
    if (user == CREDS.GetUser() && id == CREDS.GetId()) {
        platform::Log::error("JUST LOGGED:  no se puede hacer login de nuevo");
        return;
    }
    CREDS = Credentials(id, session, user, pass);
}

} // namespace KES::GV_packs
