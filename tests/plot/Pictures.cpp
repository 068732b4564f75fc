/*
 * Turns SVG text and web pages into pixels that tests can probe, by running outside renderers and
 * decoding the PNG they write. Each render deletes the old PNG, runs the program in the caller's
 * directory, waits for it and reads the result. A failed run or decode comes back as an empty
 * optional, so callers must check it before looking at pixels. The file names inside that
 * directory are fixed, so two renders sharing one must not overlap.
 */
#include "Pictures.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

extern char** environ;

namespace tav {

namespace {

// Runs the program found on PATH, its output and errors discarded (Chromium
// talks a lot); true when it exited with 0.
bool Run(std::vector<std::string> args, const std::filesystem::path& dir) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Only the child changes directory: picture.svg and picture.png resolve in dir while the test
    // process keeps its own working directory.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // The pointers lead into args, which is taken by value so that its strings are writable and
    // live through the spawn.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A nonzero result is an error number and leaves no child to wait for.
    if (started != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

Rgb Hex(const std::string& colour) {
    // Skips the leading # and reads the rest as one hexadecimal number: #d0021b splits into 208, 2
    // and 27.
    const long value = std::strtol(colour.c_str() + 1, nullptr, 16);
    return {static_cast<int>(value >> 16) & 255, static_cast<int>(value >> 8) & 255,
            static_cast<int>(value) & 255};
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Rgb Image::At(int x, int y) const {
    // Outside the picture the colour is impossible, so Near fails at ordinary tolerances and
    // searches may run past an edge.
    if (x < 0 || y < 0 || x >= width || y >= height) return {-999, -999, -999};
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool Image::FoundNear(double x, double y, Rgb colour, int radius, int tolerance) const {
    // The cast drops the fraction; radius 2 then searches the 5 by 5 pixels around that point.
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (Near(At(cx + dx, cy + dy), colour, tolerance)) return true;
        }
    }
    return false;
}

std::string XmlProblem(const std::string& text) {
    // Clears any earlier error, so the message read below belongs to this parse.
    xmlResetLastError();
    xmlDocPtr doc =
        xmlReadMemory(text.data(), static_cast<int>(text.size()), "picture.svg", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    std::string problem;
    if (doc == nullptr) {
        const xmlError* error = xmlGetLastError();
        problem = error && error->message ? error->message : "not well-formed";
        if (problem.empty()) problem = "not well-formed";
    }
    xmlFreeDoc(doc);
    return problem;
}

std::optional<Image> ReadPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    // Must be set before PNG_IMAGE_SIZE, which depends on it; three bytes a pixel is also what
    // Image::At assumes.
    image.format = PNG_FORMAT_RGB;
    Image out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

std::optional<Image> RenderSvg(const std::string& svg, const std::filesystem::path& dir) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // renderer opens it.
    std::ofstream(dir / "picture.svg", std::ios::binary) << svg;
    std::filesystem::remove(dir / "picture.png");
    if (!Run({"rsvg-convert", "-o", "picture.png", "picture.svg"}, dir)) return std::nullopt;
    return ReadPng(dir / "picture.png");
}

std::optional<Image> Screenshot(const std::filesystem::path& page, int width, int height,
                                const std::filesystem::path& dir) {
    const std::filesystem::path shot = dir / "screenshot.png";
    std::filesystem::remove(shot);
    std::vector<std::string> args = {
        TAV_CHROMIUM_BINARY,
        "--headless",
        "--disable-gpu",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--hide-scrollbars",
        "--user-data-dir=" + (dir / "chromium-profile").string(),
        "--window-size=" + std::to_string(width) + "," + std::to_string(height),
        "--screenshot=" + shot.string()};
    // Chromium's sandbox refuses to start as root.
    if (::geteuid() == 0) args.push_back("--no-sandbox");
    // Made absolute here, against the test's own working directory, because a file URL needs a
    // full path.
    args.push_back("file://" + std::filesystem::absolute(page).string());
    if (!Run(args, dir)) return std::nullopt;
    return ReadPng(shot);
}

}  // namespace tav
