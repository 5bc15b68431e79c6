#pragma once
// The peer's side of the user's image gallery: the list of upload ids (GetMYGALERYIMG), each
// upload served as two texture records ("P_thumb" and "P"), deletions (DeleteUPLOAD) and uploads
// (UploadIMG) recorded and answered with success or, on demand, a refusal. An accepted upload
// joins the list under the next free id, its picture serving both records.
#include "peer/ContentServer.h"
#include "peer/DecodedRequest.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace atlas::peer {

class GalleryPeer {
  public:
    // Answers on `content`'s router from now on; both must outlive the router's use.
    void install(ContentServer& content);
    // An upload: its id joins the list, its records are the two JPEGs.
    void upload(const std::string& id, const std::vector<uint8_t>& thumbJpeg,
                const std::vector<uint8_t>& jpeg);
    // The list reply's whole text instead of the list (e.g. something that is no document).
    void listReply(std::optional<std::string> raw);
    void refuseDeletes(bool refuse);
    void refuseUploads(bool refuse);

    std::vector<std::string> ids() const;
    std::vector<std::string> deleted() const;
    std::vector<DecodedRequest> uploads() const;
    int listsAsked() const;

    // A texture record of id `id` holding `jpeg`.
    static std::string textureRecord(const std::string& id, const std::vector<uint8_t>& jpeg);
    // A small JPEG of one colour.
    static std::vector<uint8_t> jpegOf(int width, int height, uint8_t r, uint8_t g, uint8_t b);

  private:
    PeerReply list();
    PeerReply remove(const DecodedRequest& request);
    PeerReply accept(const DecodedRequest& request);

    ContentServer* content_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<std::string> ids_;
    std::vector<std::string> deleted_;
    std::vector<DecodedRequest> uploads_;
    std::optional<std::string> raw_;
    bool refuseDeletes_ = false, refuseUploads_ = false;
    int lists_ = 0;
};

} // namespace atlas::peer
