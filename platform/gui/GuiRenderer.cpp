/*
 * Draws finished lists to the GL screen through an ImGui context of its own. render lets ready
 * select or rebuild that context for the current GL generation, wraps the lists in an ImDrawData,
 * swaps texture pointers for GL names, draws, and puts the pointers back.
 */
#include "platform/gui/GuiRenderer.h"

#include "platform/base/Log.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GpuTexture.h"
#include "platform/gfx/Texture.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <unordered_map>

namespace platform {
namespace {

// Takes the place of a texture that is null or cannot be bound, so its command draws nothing
// visible. Made on first use and kept for the rest of the run.
const Texture& transparentTexture() {
    static Texture* t = [] {
        auto* tex = new Texture(1, 1);
        tex->fill({0, 0, 0, 0});
        tex->apply();
        return tex;
    }();
    return *t;
}

// Serves one resolve and one restore: saved_ is filled in visiting order and read back in the same
// order, so the lists must not change in between. names_ spares a repeated bind for textures used
// by several commands.
class TextureNames {
  public:
    // Swaps every command's texture for its GL name; restore() puts the textures back.
    void resolve(const std::vector<ImDrawList*>& lists) {
        for (ImDrawList* list : lists)
            for (ImDrawCmd& cmd : list->CmdBuffer) {
                saved_.push_back(cmd.TextureId);
                cmd.TextureId = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(nameOf(cmd.TextureId)));
            }
    }

    void restore(const std::vector<ImDrawList*>& lists) {
        std::size_t i = 0;
        for (ImDrawList* list : lists)
            for (ImDrawCmd& cmd : list->CmdBuffer)
                cmd.TextureId = saved_[i++];
    }

  private:
    GLuint nameOf(ImTextureID id) {
        auto it = names_.find(id);
        if (it != names_.end()) return it->second;
        const auto* texture = static_cast<const Texture*>(id);
        if (!texture || !GpuTexture::bind(*texture, 0)) GpuTexture::bind(transparentTexture(), 0);
        // The name is read back from the binding just made. The query looks at the active texture
        // unit, so bind must leave unit 0 active.
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return names_[id] = static_cast<GLuint>(name);
    }

    std::unordered_map<ImTextureID, GLuint> names_;
    std::vector<ImTextureID> saved_;
};

} // namespace

GuiRenderer::~GuiRenderer() {
    shutdown();
}

void GuiRenderer::shutdown() {
    if (!imgui_) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // The backend's shutdown works on the current context, so ours is selected first; the caller's
    // is put back at the end unless it was the one destroyed.
    ImGui::SetCurrentContext(imgui_);
    if (gpuGenerationAlive(generation_)) {
        ImGui_ImplOpenGL3_Shutdown();
    } else {
        // The GL objects died with their context; only the backend's record is left behind.
        ImGui::GetIO().BackendRendererUserData = nullptr;
        ImGui::GetIO().BackendRendererName = nullptr;
    }
    ImGui::DestroyContext(imgui_);
    ImGui::SetCurrentContext(previous == imgui_ ? nullptr : previous);
    imgui_ = nullptr;
}

// On true the renderer's own context is left current, as the backend calls in render need it. A
// changed generation drops the old context and builds a new one.
bool GuiRenderer::ready() {
    GlContext* gl = GlContext::current();
    if (!gl) return false;
    if (imgui_ && generation_ == gl->generation()) {
        ImGui::SetCurrentContext(imgui_);
        return true;
    }
    shutdown();
    imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    generation_ = gl->generation();
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::error("GUI: the OpenGL 3 backend did not start");
        ImGui::DestroyContext(imgui_);
        // With no context kept, the next render tries the start again.
        imgui_ = nullptr;
        return false;
    }
    return true;
}

bool GuiRenderer::render(const std::vector<ImDrawList*>& lists, int width, int height) {
    if (width <= 0 || height <= 0 || !ready()) return false;
    ImGui_ImplOpenGL3_NewFrame();
    // Filled by hand, since ImGui::Render is not run here. CmdLists points into the caller's
    // vector, so the data is good for this call only.
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = const_cast<ImDrawList**>(lists.data());
    data.CmdListsCount = static_cast<int>(lists.size());
    for (const ImDrawList* l : lists) {
        data.TotalVtxCount += l->VtxBuffer.Size;
        data.TotalIdxCount += l->IdxBuffer.Size;
    }
    // Display size equals pixel size at scale 1, so vertex positions are screen pixels from the
    // top left.
    data.DisplayPos = ImVec2(0.0f, 0.0f);
    data.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    data.FramebufferScale = ImVec2(1.0f, 1.0f);
    TextureNames names;
    names.resolve(lists);
    glBindFramebuffer(GL_FRAMEBUFFER, GlContext::current()->screenFramebuffer());
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    names.restore(lists);
    return true;
}

} // namespace platform
