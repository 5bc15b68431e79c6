/*
 * Decodes the last scene from the settings store in two Base64 steps, the scene and then the page
 * inside it, and returns a default page if either cannot be read.
 */
#include "StoredPage.h"

#include "core/EncBase64.h"
#include "platform/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace atlas::test {

KES::HTML_lib::html_fw StoredPage(const std::string& dataFolder) {
    platform::SettingsStore settings(dataFolder + "/settings.sqlite");
    KES::HTML_lib::html_fw page;
    const auto scene = KES::ENC_lib::Base64ToUTF8(settings.getString("LastState_XML"));
    if (!scene) return page;
    pugi::xml_document doc;
    if (!doc.load_string(scene.value.c_str())) return page;
    const auto text = KES::ENC_lib::Base64ToUTF8(
        doc.child("KEDATA").child("ENVIRONMENT").child("HtmlInformation").text().get());
    if (text) {
        // A page that decodes but does not deserialize fails the calling test.
        EXPECT_TRUE(page.Deserialize(text.value).ok());
    }
    return page;
}

} // namespace atlas::test
