#pragma once
// The smaller global packs: user, sound, ray casting, histologies, launch, tools, flash
// messages, software, translations, texts, GUI options and the offline-edition store link.
#include "core/AtlasTranslation.h"
#include "core/TransLocales.h"
#include "net/Credentials.h"
#include "platform/audio/AudioSource.h"
#include "platform/system/SystemLanguage.h"
#include "render/AtlasHistology.h"

#include <memory>
#include <string>
#include <vector>

namespace KES::GV_packs {

struct RAYCAST {
    float intentos_maximos_de_raycast = 500;
    float distancia_maxima_de_raycast = 200;
    int FingerRadiusHelper = 16;
};

struct SOUND {
    std::shared_ptr<platform::AudioSource> fuente;
    // Plays `Sound` on the one source unless this is a web build, there is no source, or a
    // sound is playing (then logs and drops it).
    void PlaySound(const std::shared_ptr<platform::AudioClip>& Sound);
};

struct HISTOLOGYS {
    std::vector<std::shared_ptr<HISTOLOGYS_lib::ATLAS_Histology>> GAME_HISTOLOGYS;
};

struct USER {
    platform::SystemLanguage Language = platform::SystemLanguage::English;
    Credentials CREDS;
    int LoginCount = 0;
    int CompCount = 0;
    int CompCount_thissession = 0;
    // Replaces the credentials, unless the same user and id are signed in already (logged).
    void Login(const std::string& id, const std::string& session, const std::string& user,
               const std::string& pass);
};

struct LAUNCH {
    int ScoperControler = 30;
    int LastFrameScopable = 0;
};

struct TOOLS {
    bool DoubleClickSelection = false;
};

struct FLASHMSG {
    float FadeIN = 0.5f;
    float FadeOUT = 0.5f;
};

struct SOFTWARE {
    std::string CurrentVersion = "2.0.0.00";
    bool NeedToFreemRAM = false;
    int NeedToFreeRAM_counter = 0;
};

struct TRANS {
    // Entries of the GUI text table.
    static constexpr int kGuiTexts = 2000;
    TRANS() : locale(TRANS_lib::GetLocale(TRANS_lib::localeDefaultCode)) {}
    std::vector<std::shared_ptr<TRANS_lib::ATLAS_Translation>> ATArr;
    std::shared_ptr<TRANS_lib::TransLocale> locale;
    int locales_count_enabled = 0;
    int count = 0;
    std::vector<std::string> toTranslateList;
};

struct TXTs {};

struct GUIs {
    bool show_RegisterForm = false;
    bool show_InAppRating = false;
    float show_ADDS_MINCOMPS = 0;
    bool show_LANG_switcher = false;
    int ToolTipWrap = 35;
    bool SERVERSTATE_BETA = false;
    bool show_DemoFBExtension = false;
    bool hidingLOGIN = false;
    bool show_ADDS_Register = false;
    bool show_ADDS_Donation = false;
    bool show_ADDS_Sharing = false;
    float show_ADDS_BALANCE_FBorDonation = 0.5f;
    float show_ADDS_Donation_MAXFORCEWAIT = 0;
    float show_ADDS_Donation_MINFORCEWAIT = 0;
    bool show_ADDS_Intersticial1 = false;
    bool show_ADDS_Intersticial2 = false;
    bool show_ADDS_Intersticial3 = false;
    bool show_ADDS_Exit = false;
    float show_ADDS_NoADDSTime = 0;
    float show_ADDS_MaxAdds = 3;
};

struct PRO {
    std::string androidmarketlinkoff;
};

} // namespace KES::GV_packs
