#include "peer/GalleryPeer.h"

#include "core/EncBase64.h"
#include "peer/ReplyRecords.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/JpegCodec.h"

#include <algorithm>

namespace atlas::peer {

void GalleryPeer::install(ContentServer& content) {
    content_ = &content;
    auto& router = content.router();
    router.on("GetMYGALERYIMG", [this](const DecodedRequest&, const PeerRequest&) { return list(); });
    router.on("DeleteUPLOAD", [this](const DecodedRequest& r, const PeerRequest&) { return remove(r); });
    router.on("UploadIMG", [this](const DecodedRequest& r, const PeerRequest&) { return accept(r); });
}

void GalleryPeer::upload(const std::string& id, const std::vector<uint8_t>& thumbJpeg,
                         const std::vector<uint8_t>& jpeg) {
    if (content_) {
        content_->put(id + "_thumb", textureRecord(id + "_thumb", thumbJpeg));
        content_->put(id, textureRecord(id, jpeg));
    }
    std::lock_guard lock(mutex_);
    ids_.push_back(id);
}

void GalleryPeer::listReply(std::optional<std::string> raw) {
    std::lock_guard lock(mutex_);
    raw_ = std::move(raw);
}

void GalleryPeer::refuseDeletes(bool refuse) {
    std::lock_guard lock(mutex_);
    refuseDeletes_ = refuse;
}

void GalleryPeer::refuseUploads(bool refuse) {
    std::lock_guard lock(mutex_);
    refuseUploads_ = refuse;
}

std::vector<std::string> GalleryPeer::ids() const {
    std::lock_guard lock(mutex_);
    return ids_;
}

std::vector<std::string> GalleryPeer::deleted() const {
    std::lock_guard lock(mutex_);
    return deleted_;
}

std::vector<DecodedRequest> GalleryPeer::uploads() const {
    std::lock_guard lock(mutex_);
    return uploads_;
}

int GalleryPeer::listsAsked() const {
    std::lock_guard lock(mutex_);
    return lists_;
}

PeerReply GalleryPeer::list() {
    std::lock_guard lock(mutex_);
    ++lists_;
    return PeerReply::of(raw_ ? *raw_ : ReplyRecords::gallery(ids_));
}

PeerReply GalleryPeer::remove(const DecodedRequest& request) {
    std::lock_guard lock(mutex_);
    const std::string id = request.value("id").value_or("");
    deleted_.push_back(id);
    if (refuseDeletes_) return PeerReply::of(ReplyBuilder::statusReply("UploadUNDELETED"));
    std::erase(ids_, id);
    return PeerReply::of(ReplyBuilder::statusReply("UploadDELETED"));
}

PeerReply GalleryPeer::accept(const DecodedRequest& request) {
    std::string id;
    std::vector<uint8_t> jpeg;
    {
        std::lock_guard lock(mutex_);
        uploads_.push_back(request);
        if (refuseUploads_) return PeerReply::of(ReplyBuilder::statusReply("ImgNOTUPLOADED"));
        id = "upload" + std::to_string(ids_.size() + uploads_.size());
        const auto bytes = KES::ENC_lib::Base64Decode(request.value("JPEGData_b64").value_or(""));
        if (bytes) jpeg = bytes.value;
    }
    upload(id, jpeg, jpeg);
    return PeerReply::of(ReplyBuilder::statusReply("ImgUPLOADED"));
}

std::string GalleryPeer::textureRecord(const std::string& id, const std::vector<uint8_t>& jpeg) {
    const std::string b64 = KES::ENC_lib::Base64Encode(KES::ENC_lib::Bytes(jpeg.begin(), jpeg.end()));
    return ReplyBuilder::contentRecord("TEXTURE", "TEXTURE", id,
                                       "  <TEXTURE>\n    <AssetBundle>" + b64 +
                                           "</AssetBundle>\n    <tipo>0</tipo>\n  </TEXTURE>\n");
}

std::vector<uint8_t> GalleryPeer::jpegOf(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    platform::Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    return platform::JpegCodec::encode(image, 90);
}

} // namespace atlas::peer
