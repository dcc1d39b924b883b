#pragma once
/// What display objects draw through: batches of textured triangles with per-vertex colour, sent
/// with SDL_RenderGeometry one batch per run of equal texture and blend mode.
///
/// Positions given to drawTriangles() are content px; the context applies the stretch to the
/// window. One context lives in the Renderer; it is only usable during Renderer::draw().
///
/// A frame is recorded whole and sent when it ends. Before sending, the context walks it from the
/// front back and leaves out what nearer opaque drawing hides (see Occlusion): a triangle that
/// is hidden everywhere is dropped, and one hidden in part is drawn only inside the rectangles
/// of tiles still seen, by the clip rectangle, so every pixel it draws is the same as before.

#include "engine/display/color.h"
#include "engine/display/display_object.h"
#include "engine/render/alpha_coverage.h"
#include "engine/render/occlusion.h"
#include "engine/render/picture.h"
#include "engine/render/polygon_clip.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Assets;

/// The SDL blend mode of a display blend mode.
SDL_BlendMode sdlBlendMode(BlendMode mode);

/// An SDL vertex colour from a colour and an opacity multiplier.
SDL_Color vertexColor(const Color& c, double opacity);

/// What one frame sent to the GPU: its draw calls and the pixels its triangles cover, clipped to
/// the output and to the clip in force, drawn without blending (opaque) and with it (blended).
/// Overdraw is those pixels over the output's: 1 when every pixel is shaded once.
struct FrameStats {
    int batches = 0;
    double opaquePixels = 0, blendedPixels = 0;
    long long outputPixels = 0;
    double opaqueOverdraw() const {
        return outputPixels > 0 ? opaquePixels / static_cast<double>(outputPixels) : 0;
    }
    double blendedOverdraw() const {
        return outputPixels > 0 ? blendedPixels / static_cast<double>(outputPixels) : 0;
    }
    double overdraw() const { return opaqueOverdraw() + blendedOverdraw(); }
};

class RenderContext {
public:
    using Affine = DisplayObject::Affine;
    using Bounds = DisplayObject::Bounds;

    RenderContext(SDL_Renderer* renderer, double contentWidth, double contentHeight);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    /// Queues triangles: `vertices` positioned in content px, `indices` into them (three a
    /// triangle). `texture` may be nullptr for plain colour. Texture coordinates must lie in 0..1
    /// (SDL_RenderGeometry refuses others). Consecutive calls with the same texture and mode share
    /// one SDL_RenderGeometry call.
    void drawTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, SDL_BlendMode mode);
    void drawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                       const std::vector<int>& indices, SDL_BlendMode mode) {
        drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                      static_cast<int>(indices.size()), mode);
    }
    /// Queues two sets of triangles of one texture that do not overlap, the first to be drawn
    /// unblended and the second blended normally, in whichever order lets the first of them join
    /// the batch queued before.
    void drawApart(SDL_Texture* texture, const std::vector<SDL_Vertex>& opaqueVertices,
                   const std::vector<int>& opaqueIndices, const std::vector<SDL_Vertex>& blendedVertices,
                   const std::vector<int>& blendedIndices);
    /// A textured quad: corners in content px in the order top-left, bottom-left, bottom-right,
    /// top-right, with the texture coordinates u0..u1, v0..v1.
    void drawQuad(SDL_Texture* texture, const SDL_FPoint corners[4], float u0, float v0, float u1, float v1,
                  SDL_Color color, SDL_BlendMode mode);
    /// Whether hidden drawing is left out: what nearer opaque drawing hides, and pictures' clear
    /// parts (coverage() gives none while off). On unless switched off, as tests do to compare.
    void setCulling(bool on) { m_culling = on; }

    /// The texture of a picture, uploaded on first use and kept while the picture lives.
    SDL_Texture* texture(const PicturePtr& picture);
    /// Where a picture (kPartsMinTexels or more) is clear, opaque or mixed; worked out on first
    /// use and kept like its texture. nullptr for smaller pictures, which gain nothing by it, and
    /// while culling is off.
    const AlphaCoverage* coverage(const PicturePtr& picture);
    /// A rectangle of a picture smaller than this (texels of scale 1, so content px; a picture
    /// of scale 2 four times as many) is drawn whole: parts would not pay.
    static constexpr int kPartsMinTexels = 48 * 48;
    /// The texels `source` of a picture (its texture, coverage and size) on the local rectangle
    /// x0, y0, w, h, in the coverage's parts: clear ones left out, opaque ones unblended when
    /// `opaqueApart` and the colour is opaque, the rest blended normally. `toContent` must keep
    /// edges axis-aligned.
    void drawParts(SDL_Texture* texture, const AlphaCoverage& coverage, float pictureW, float pictureH,
                   const SDL_Rect& source, double x0, double y0, double w, double h, const Affine& toContent,
                   SDL_Color color, bool opaqueApart);

    /// Where fill effects find their cached pictures; set by the Renderer.
    void setAssets(Assets* assets) { m_assets = assets; }
    Assets* assets() const { return m_assets; }

    /// The frame's clock (ms), for animated effects.
    double nowMs() const { return m_nowMs; }
    /// Output pixels per content px, across and down.
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    double contentWidth() const { return m_contentW; }
    double contentHeight() const { return m_contentH; }
    /// Whether content-space bounds touch the visible area (and the current clip).
    bool inView(const Bounds& b) const;
    /// Content-space bounds of a local rectangle under a transform.
    static Bounds transformedBounds(const Affine& t, double x0, double y0, double x1, double y1);

    /// Draws one child: skips it when hidden or transparent, applies its transform and its mask.
    void drawObject(const DisplayObject& object, const Affine& parentToContent, double parentAlpha);

    /// Limits drawing to a content-space rectangle (intersected with the current one) until popClip().
    void pushClip(const Bounds& contentRect);
    void popClip();

    /// Called by the Renderer around each frame.
    void beginFrame(double nowMs, int outputWidth, int outputHeight);
    void endFrame();
    /// SDL_RenderGeometry calls in the last frame (for the benchmark and tests).
    int batchesLastFrame() const { return m_lastFrame.batches; }
    /// What the last frame sent (for the benchmark and tests).
    const FrameStats& lastFrame() const { return m_lastFrame; }

private:
    // A run of triangles drawn alike: one texture, blend mode, target and clip.
    struct Command {
        SDL_Texture* texture;
        SDL_BlendMode mode;
        SDL_Texture* target;
        PixelRect clip;  // output px; the whole output when unclipped
        bool clipped;
        int firstIndex, indexCount;        // into m_indices, three a triangle
        int firstPart = 0, partCount = 0;  // into m_parts, once culled
    };
    // Triangles of a command that are drawn inside one clip.
    struct Part {
        PixelRect clip;
        bool clipped;
        int first, count;  // into m_partTriangles (indices into m_indices of each triangle's first)
    };
    struct TextureEntry {
        std::weak_ptr<const Picture> picture;
        SDL_Texture* texture = nullptr;
        std::unique_ptr<AlphaCoverage> coverage;
        bool coverageDone = false;
    };
    TextureEntry& entry(const PicturePtr& picture);
    void drawMasked(const DisplayObject& object, const Affine& toContent, double opacity);
    // Masks what the last capture recorded in the frame's own alpha, within the area given.
    void drawMaskedInPlace(SDL_Texture* maskTex, const SDL_FPoint maskCorners[4],
                           const SDL_FPoint areaCorners[4]);
    // Queues what the last capture recorded, all in one blend mode.
    void sendCaptured(SDL_BlendMode mode);
    // Appends triangles (output px) to the frame, in a command of their own unless they go on
    // the last one.
    void record(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                int indexCount, SDL_BlendMode mode);
    // Works out each command's parts, from the front back.
    void cull();
    void cullCommand(Command& command);
    // Sends the parts in order, batching equal ones, and counts what they cover.
    void send();
    void sendBatch();
    SDL_Vertex scaled(SDL_Vertex v) const {
        v.position.x = static_cast<float>(v.position.x * m_scaleX);
        v.position.y = static_cast<float>(v.position.y * m_scaleY);
        return v;
    }
    SDL_Texture* maskTarget(size_t depth);
    /// The clip in force in output px (the whole output when none).
    PixelRect clipPixels() const;
    void purgeTextures();

    SDL_Renderer* m_renderer;
    Assets* m_assets = nullptr;
    double m_contentW, m_contentH;
    double m_scaleX = 1, m_scaleY = 1;
    int m_outW = 0, m_outH = 0;
    double m_nowMs = 0;

    // The frame as recorded.
    std::vector<SDL_Vertex> m_vertices;  // output px
    std::vector<int> m_indices;
    std::vector<Command> m_commands;
    SDL_Texture* m_frameTarget = nullptr;
    SDL_Texture* m_target = nullptr;  // where drawing goes now: the frame's target or a mask layer
    // Its parts, once culled.
    bool m_culling = true;
    Occlusion m_occlusion;
    std::vector<Part> m_parts;
    std::vector<int> m_partTriangles;
    std::vector<int> m_survivors;
    std::vector<PixelRect> m_rects;
    // The batch being sent.
    std::vector<SDL_Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
    SDL_Texture* m_batchTexture = nullptr;
    SDL_BlendMode m_batchMode = SDL_BLENDMODE_BLEND;
    PixelRect m_batchClip;
    bool m_batchClipped = false;
    FrameStats m_frame, m_lastFrame;

    std::vector<Bounds> m_clips;
    std::map<std::uint64_t, TextureEntry> m_textures;
    std::vector<SDL_Texture*> m_maskTargets;  // two per nesting depth, output size
    size_t m_maskDepth = 0;
    // While set, drawTriangles() only records, in output px, for drawMaskedInPlace() to send.
    struct Captured {
        SDL_Texture* texture;
        size_t vertexStart, indexStart;
    };
    bool m_capturing = false;
    std::vector<Captured> m_captured;
    std::vector<SDL_Vertex> m_capturedVertices;
    std::vector<SDL_Vertex> m_partVertices[2];  // drawParts(): opaque, mixed
    std::vector<int> m_partIndices[2];
    std::vector<int> m_capturedIndices;
    int m_framesSincePurge = 0;
};

}  // namespace engine
