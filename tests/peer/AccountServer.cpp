/*
 * Answers the welcome, sign-in and account requests of a test peer from tables that the test can
 * change while requests come in. install() binds the handlers to the router, and they take the
 * same mutex as the setters. A sign-in is judged against the accounts unless a status is forced
 * for it, and a success writes a new session id back into the account, which a later sign-in may
 * send in place of the password.
 */
#include "peer/AccountServer.h"

#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "peer/DecodedRequest.h"
#include "peer/ReplyBuilder.h"

namespace atlas::peer {
namespace {

constexpr const char* kAccountOperations[] = {
    "RegisterREGISTERNAME",
    "RegisterSEND_ACTIVATIONCODE",
    "RegisterACTIVATE_ACTIVATIONCODE",
    "RegisterSEND_ACCOUNT_INFORMATION_BY_NAME",
    "RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL",
    "RegisterCHANGE_PASSWORD",
};

std::string B64(const std::string& text) {
    return KES::ENC_lib::UTF8ToBase64(text);
}

} // namespace

// CheckLOGIN2 gets no status here: an entry would force that answer and the accounts would not be
// consulted.
AccountServer::AccountServer() {
    accounts_["demo"] = {"1", "", "", true};
    statuses_ = {
        {"RegisterREGISTERNAME", "RegisterUSERCREATED"},
        {"RegisterSEND_ACTIVATIONCODE", "RegisterEMAILSENDED"},
        {"RegisterACTIVATE_ACTIVATIONCODE", "RegisterUSERACTIVATED"},
        {"RegisterSEND_ACCOUNT_INFORMATION_BY_NAME", "CredentialsSENDED"},
        {"RegisterSEND_ACCOUNT_INFORMATION_BY_EMAIL", "CredentialsSENDED"},
        {"RegisterCHANGE_PASSWORD", "CHANGE_PASSWORD_SUCCESSFULLY"},
    };
}

void AccountServer::install(PeerRouter& router) {
    router.on("DownloadWELCOME_MSG", [this](const DecodedRequest&, const PeerRequest&) {
        std::lock_guard lock(mutex_);
        return PeerReply::of(ReplyBuilder::serviceReplyXml("WELCOME_MSG", welcome_));
    });
    router.on("CheckLOGIN2", [this](const DecodedRequest& d, const PeerRequest&) { return signIn(d); });
    for (const char* op : kAccountOperations)
        router.on(op, [this](const DecodedRequest& d, const PeerRequest&) { return accountOperation(d); });
}

void AccountServer::welcome(std::string innerXml) {
    std::lock_guard lock(mutex_);
    welcome_ = std::move(innerXml);
}

// Only builds the text; it is served once it is passed to welcome(). The asset server goes in as
// escaped plain text, the other two addresses as base64.
std::string AccountServer::welcomeXml(const std::string& assetServer) {
    return "<ASSETSSERVERS><S1>" + ReplyBuilder::escape(assetServer) + "</S1></ASSETSSERVERS>" +
           "<SyncCache>" + B64("https://sync.test.invalid/") + "</SyncCache>" + "<SocialUrl_Facebook>" +
           B64("https://social.test.invalid/atlas") + "</SocialUrl_Facebook>" +
           "<TermsOfUse><P>First page of the terms.</P><P>Second page.</P></TermsOfUse>" +
           "<UPDATEDATA><U>5/3/2020 14:07:59,e_000000000001</U></UPDATEDATA>" +
           "<show_RegisterForm>1</show_RegisterForm><show_InAppRating>0</show_InAppRating>" +
           "<show_LANG_switcher>1</show_LANG_switcher><show_ADDS_MINCOMPS>2.5</show_ADDS_MINCOMPS>" +
           "<TITLE></TITLE><MSG></MSG>";
}

void AccountServer::account(const std::string& user, Account account) {
    std::lock_guard lock(mutex_);
    accounts_[user] = std::move(account);
}

void AccountServer::status(const std::string& instruction, std::string code) {
    std::lock_guard lock(mutex_);
    // With its entry gone, CheckLOGIN2 is judged by the accounts again.
    if (code.empty())
        statuses_.erase(instruction);
    else
        statuses_[instruction] = std::move(code);
}

std::string AccountServer::lastSession() const {
    std::lock_guard lock(mutex_);
    return lastSession_;
}

PeerReply AccountServer::signIn(const DecodedRequest& d) {
    std::lock_guard lock(mutex_);
    if (const auto forced = statuses_.find("CheckLOGIN2"); forced != statuses_.end())
        return PeerReply::of(ReplyBuilder::statusReply(forced->second));
    const std::string user = d.value("Temp_user").value_or("");
    const std::string digest = d.value("Temp_pass").value_or("");
    const std::string sid = d.value("Temp_sid").value_or("");
    const auto found = accounts_.find(user);
    if (found == accounts_.end()) return PeerReply::of(ReplyBuilder::statusReply("LoginFAILED"));
    Account& a = found->second;
    // An account that has not signed in yet may hold an empty session id, so an empty sid must not
    // count as a match.
    const bool bySession = !sid.empty() && sid == a.sessionId;
    const bool byPassword = digest == KES::ENC_lib::Md5Sum(a.password);
    if (!bySession && !byPassword) return PeerReply::of(ReplyBuilder::statusReply("LoginFAILED"));
    // Checked after the credentials, so a wrong password on an inactive account still gets
    // LoginFAILED.
    if (!a.activated) return PeerReply::of(ReplyBuilder::statusReply("UserNOTACTIVATED"));
    // The counter is shared by all accounts, so one number is not given to two sign-ins. If demo
    // signs in first it gets "s1-demo" and the reply data "1,s1-demo"; the account's earlier id
    // stops working.
    a.sessionId = "s" + std::to_string(++sessions_) + "-" + user;
    lastSession_ = a.sessionId;
    return PeerReply::of(ReplyBuilder::statusReply("LoginSUCCESSFUL", a.userId + "," + a.sessionId));
}

PeerReply AccountServer::accountOperation(const DecodedRequest& d) {
    std::lock_guard lock(mutex_);
    const auto found = statuses_.find(d.instruction());
    return PeerReply::of(
        ReplyBuilder::statusReply(found == statuses_.end() ? "ErrorREPORTED" : found->second));
}

} // namespace atlas::peer
