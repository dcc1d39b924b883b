#pragma once
/// Where images and fonts come from: one asset root, a picture cache by file name, the cached
/// results of the CPU fill effects, and the font map.
///
/// Owned by the engine (one instance, passed to whatever makes display objects). Pictures need no
/// renderer, so objects can be made before the window exists; SDL_image and SDL_ttf are started by
/// the constructor.

#include "engine/render/picture.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

/// The font name that stands for the platform's system font.
inline constexpr const char* kSystemFont = "systemFont";
/// The file in the asset root that gives each picture's size ("path<TAB>width<TAB>height" lines,
/// "#" comments); the asset generator writes it.
inline constexpr const char* kImageSizeIndex = "image-sizes.tsv";
/// The scales every picture is drawn at by the asset generator, smallest first: 1 is the file
/// itself, 2 its "@2x" variant at twice the size (sheets with twice the frame size).
inline constexpr int kPictureScales[] = {1, 2};
/// Where a file name's extension starts (its end when it has none).
inline std::size_t extensionStart(const std::string& file) {
    const auto dot = file.rfind('.'), slash = file.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? file.size() : dot;
}
/// The file name of a picture's variant at `scale`: "a/b.png" at 2 is "a/b@2x.png"; at 1 the name itself.
inline std::string scaledVariantName(const std::string& file, int scale) {
    if (scale == 1) return file;
    const auto at = extensionStart(file);
    return file.substr(0, at) + "@" + std::to_string(scale) + "x" + file.substr(at);
}
/// Whether a file name is that of a larger variant ("a/b@2x.png").
inline bool isScaledVariantName(const std::string& file) {
    const std::string stem = file.substr(0, extensionStart(file));
    for (int scale : kPictureScales) {
        const std::string tag = "@" + std::to_string(scale) + "x";
        if (scale > 1 && stem.size() > tag.size() &&
            stem.compare(stem.size() - tag.size(), tag.size(), tag) == 0)
            return true;
    }
    return false;
}

class Assets {
public:
    /// Root from the environment variable CRESTLINE_ASSETS, else "<dir of executable>/assets".
    Assets();
    /// That root, without making an Assets.
    static std::string defaultRoot();
    /// Why the game cannot start from the asset root `root`, empty when it can: it must be a
    /// folder (a missing one would start a blank game).
    static std::string rootProblem(const std::string& root);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    /// Changes the root; pictures already loaded stay cached under their file names.
    void setAssetRoot(const std::string& path);
    const std::string& assetRoot() const { return m_root; }
    /// Full path of a file name relative to the root.
    std::string path(const std::string& file) const;

    /// The picture of an image file (PNG or JPEG) relative to the root, loaded once, at scale 1
    /// (what outlines, masks and particles read). A missing or unreadable file prints one console
    /// line naming it and why, and gives a transparent picture of the size kImageSizeIndex gives
    /// it, so that what shows it keeps its size and its touch area; nullptr when the index does not
    /// know it (the same again, silently, on later calls).
    PicturePtr picture(const std::string& file);
    /// The picture that images and sheets show for a file: its variant of kPictureScales that
    /// best fits the display scale, loaded once with that scale, so that it shows at the file's
    /// own size. Without a readable variant of exactly that scale times the file's size (the
    /// index's, when it knows the file), the file itself as picture() gives it.
    PicturePtr displayPicture(const std::string& file);

    /// Decodes the display pictures of these files side by side on worker threads, so that the
    /// displayPicture() calls that follow find them loaded (the larger variants of a large window
    /// take a while each). Files already loaded are passed over, and unreadable ones left for
    /// displayPicture() to report.
    void preloadDisplayPictures(const std::vector<std::string>& files);

    /// Window px per content px, the larger of across and down; display pictures loaded from now
    /// on fit it (those already loaded stay). The Renderer sets it when it opens or resizes the
    /// window; 1 until then.
    void setDisplayScale(double windowScale) { m_pictureScale = bestPictureScale(windowScale); }
    /// The scale of the variants that displayPicture() loads.
    int pictureScale() const { return m_pictureScale; }
    /// The most texels a loaded variant may have (32 MB of pixels, held once in memory and once
    /// as a texture): a picture whose variant is larger (the race's skies, several screens wide and
    /// drawn magnified by the camera) shows from its file itself.
    static constexpr long long kMaxVariantTexels = 8LL * 1024 * 1024;
    /// The scale of kPictureScales nearest a window's scale (by ratio: 2 from about 1.41 up), 1
    /// for a window no larger than the content area.
    static int bestPictureScale(double windowScale);
    /// The picture of an image file made into a mask (grey to alpha, with a kMaskBorder hidden border).
    PicturePtr mask(const std::string& file);

    /// Fill effects, computed once per source picture and parameters.
    PicturePtr hueRotated(const PicturePtr& src, double angleDeg);
    PicturePtr blurred(const PicturePtr& src, double horizontalSize, double verticalSize);

    /// Maps a font name to a file; by default "Coluna" is "Coluna.otf" and kSystemFont is
    /// "SystemFont.otf" in the asset root, and any other name is taken as a file name there.
    void setFontFile(const std::string& name, const std::string& filePath);
    std::string fontPath(const std::string& name) const;
    /// The font at a size in px, opened once; nullptr (after one console line) when it cannot open.
    TTF_Font* font(const std::string& name, int sizePx);

private:
    /// The index's size of a file name, {0, 0} when it has none; read once per root.
    std::pair<int, int> indexedSize(const std::string& file);
    /// Whether the file's variant at the picture scale stays within kMaxVariantTexels by the
    /// index's size (a file the index does not know is judged once loaded).
    bool variantWithinBudget(const std::string& file);
    /// The picture of a decoded variant of `file` (owning the surface), or nullptr (freeing it)
    /// when there is none, it is not exactly the scale times the file's size (said on the
    /// console) or it is over kMaxVariantTexels.
    PicturePtr acceptVariant(const std::string& file, SDL_Surface* surface);

    std::string m_root;
    std::map<std::string, std::pair<int, int>> m_sizeIndex;
    bool m_sizeIndexRead = false;
    std::map<std::string, PicturePtr> m_pictures;  // nullptr remembers a missing file (or variant)
    int m_pictureScale = 1;
    std::map<std::string, PicturePtr> m_masks;
    std::map<std::tuple<std::uint64_t, int, double, double>, PicturePtr> m_effects;
    std::map<std::string, std::string> m_fontFiles;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
};

}  // namespace engine
