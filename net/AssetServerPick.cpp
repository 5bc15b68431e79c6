/*
 * Speed-tests the listed asset servers side by side and settles on one. ChooseAssetServer starts a
 * test on a copy of each server, waits for them all, and makes sure the list still matches before
 * it writes the pings back. PickAssetServer then weighs ping against error count, and the chosen
 * domain goes to the shared state and the settings store.
 */
#include "net/AssetServerPick.h"

#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "net/SpeedTest.h"
#include "platform/base/Log.h"
#include "platform/storage/SettingsStore.h"

#include <locale>
#include <memory>
#include <sstream>

namespace KES::ENLACER_lib {
namespace {

std::size_t StartIndex(const std::vector<AssetServer>& servers, const std::string& current) {
    std::size_t pick = 0;
    for (std::size_t i = 0; i < servers.size(); ++i)
        if (servers[i].domain == current) pick = i;
    return pick;
}

// Order counts too, because the pings are written back by index: the same domains in another order
// are a different list.
bool SameDomains(const std::vector<AssetServer>& a, const std::vector<std::shared_ptr<AssetServer>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].domain != b[i]->domain) return false;
    return true;
}

// The classic locale keeps the decimal point a dot, whatever the global locale is: 12.5 gives
// "12.5".
std::string FloatText(float value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

} // namespace

std::size_t PickAssetServer(const std::vector<AssetServer>& servers, const std::string& current) {
    if (servers.empty()) return 0;
    std::size_t pick = StartIndex(servers, current);
    const std::size_t start = pick;
    for (std::size_t i = 0; i < servers.size(); ++i) {
        const auto& s = servers[i];
        // A candidate must beat the current pick on both values. Against ping 80 with 2 errors,
        // ping 40 with 1 error wins, but ping 40 with 2 errors does not.
        if (s.ping > 0 && s.ping < servers[pick].ping && s.errors < servers[pick].errors) pick = i;
    }
    bool pass2Changed = false;
    if (pick == start) {
        // Ping is ignored here: if the start has ping 80 and 2 errors, a server with ping 200 and
        // no errors takes over. The bar drops with each change, so the fewest errors win.
        for (std::size_t i = 0; i < servers.size(); ++i) {
            const auto& s = servers[i];
            if (s.errors < servers[pick].errors && s.domain != current) {
                pick = i;
                pass2Changed = true;
            }
        }
    }
    // Skipped after a change in pass 2, since comparing pings alone could lead straight back to
    // the server with more errors.
    if (!pass2Changed)
        for (std::size_t i = 0; i < servers.size(); ++i)
            if (servers[i].ping < servers[pick].ping) pick = i;
    return pick;
}

platform::Routine ChooseAssetServer(platform::Component* MB) {
    auto& listed = Pack::ENLACER().assetsserver_array;
    if (listed.empty()) {
        platform::Log::message("No se puede cambiar el assetserver porqueno hay NINGUNO");
        co_return;
    }
    if (listed.size() == 1) {
        platform::Log::message("No se puede cambiar el assetserver porque solo existe 1 ");
        // The single server goes into the shared state only; the stored preference is left as it
        // was.
        Pack::ENLACER().assetsserver = listed.front().domain;
        co_return;
    }
    // The tests run on copies, so that a list replaced meanwhile cannot be written through.
    std::vector<std::shared_ptr<AssetServer>> tested;
    for (const auto& server : listed)
        tested.push_back(std::make_shared<AssetServer>(server));
    // All tests start before the first wait, so the wait lasts about as long as the slowest test,
    // not the sum of them.
    for (const auto& server : tested)
        MB->startRoutine(RunSpeedTest(server));
    for (const auto& server : tested)
        while (server->DoingPing || server->DoingSpeedTest)
            co_await platform::wait::NextFrame{};
    co_await platform::wait::NextFrame{};

    auto& net = Pack::ENLACER();
    if (!SameDomains(net.assetsserver_array, tested)) {
        platform::Log::warning("ChooseAssetServer: the asset server list changed during the test");
        co_return;
    }
    // Index i means the same server on both sides only because of the check above. Error counts
    // are not copied back, so errors counted in the list during the tests still weigh in the pick.
    for (std::size_t i = 0; i < tested.size(); ++i)
        net.assetsserver_array[i].ping = tested[i]->ping;
    const std::size_t pick = PickAssetServer(net.assetsserver_array, net.assetsserver);
    const AssetServer& chosen = net.assetsserver_array[pick];
    net.assetsserver = chosen.domain;
    auto& store = platform::SettingsStore::instance();
    store.setString("PreferedAssetServer", chosen.domain);
    store.save();
    platform::Log::warning("ChooseAssetServer:  " + std::to_string(pick) + "   ping " +
                           FloatText(chosen.ping) + "   " + chosen.domain);
}

} // namespace KES::ENLACER_lib
