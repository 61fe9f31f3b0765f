// What a first headless launch to its first written frame does, written by hand with the same
// libraries and no engine: start SDL, SDL_image and SDL_ttf, open the default font, read the
// three phrase tables as JSON, make the game database's two tables in one transaction, write a
// save file of the given bytes whole (a temporary file, flushed, renamed over, the folder
// flushed), draw the first frame into a 960 x 640 surface with the software renderer (each panel
// of PANELS as a tinted panel with an outline and its name, only its part inside the frame, made
// into a texture and copied, as the game's first frame draws its placeholders) and write it as PNG.
//
// plain_headless_start ASSETS DATA-DIR SAVE-BYTES PANELS FRAME.png
// PANELS holds a line "x y w h name" (pixels) per picture of the frame, in drawing order.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeWhole(const std::string& dir, const std::string& bytes) {
    const std::string tmp = dir + "/myData2.tmp", file = dir + "/myData2";
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
    close(fd);
    if (!ok || rename(tmp.c_str(), file.c_str()) != 0) return false;
    const int d = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (d < 0) return false;
    const bool synced = fsync(d) == 0;
    close(d);
    return synced;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs("usage: plain_headless_start ASSETS DATA-DIR SAVE-BYTES PANELS FRAME.png\n", stderr);
        return 2;
    }
    const std::string assets = argv[1], data = argv[2];
    SDL_SetMainReady();
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18);
    if (!font) return 1;
    std::size_t phrases = 0;
    for (const char* language : {"english", "spanish", "french"})
        phrases += nlohmann::json::parse(slurp(assets + "/text/" + language + ".json"), nullptr, false).size();
    sqlite3* db = nullptr;
    if (sqlite3_open((data + "/data.db").c_str(), &db) != SQLITE_OK) return 1;
    const int made = sqlite3_exec(db,
                                  "BEGIN; CREATE TABLE IF NOT EXISTS pockets (id INTEGER PRIMARY KEY, item);"
                                  "CREATE TABLE IF NOT EXISTS clues (id INTEGER PRIMARY KEY, clue); COMMIT;",
                                  nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (made != SQLITE_OK || !writeWhole(data, slurp(argv[3]))) return 1;

    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    std::ifstream panels(argv[4]);
    int x = 0, y = 0, w = 0, h = 0;
    std::string name;
    while (panels >> x >> y >> w >> h && std::getline(panels >> std::ws, name)) {
        // Only the part inside the frame is made.
        const int left = std::max(x, 0), top = std::max(y, 0);
        const int right = std::min(x + w, 960), bottom = std::min(y + h, 640);
        if (right <= left || bottom <= top) continue;
        SDL_Surface* panel = SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!panel) continue;
        const int ox = x - left, oy = y - top;
        SDL_FillRect(panel, nullptr, SDL_MapRGBA(panel->format, 70, 80, 90, 255));
        const SDL_Rect inner{ox + 2, oy + 2, w - 4, h - 4};
        SDL_FillRect(panel, &inner, SDL_MapRGBA(panel->format, 120, 140, 160, 102));
        if (SDL_Surface* label = TTF_RenderUTF8_Blended(font, name.c_str(), {20, 20, 20, 255})) {
            SDL_Rect at{ox + (w - label->w) / 2, oy + (h - label->h) / 2, label->w, label->h};
            SDL_BlitSurface(label, nullptr, panel, &at);
            SDL_FreeSurface(label);
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, panel);
        SDL_FreeSurface(panel);
        const SDL_Rect dst{left, top, right - left, bottom - top};
        SDL_RenderCopy(renderer, t, nullptr, &dst);
        SDL_DestroyTexture(t);
    }
    SDL_RenderFlush(renderer);
    const int status = IMG_SavePNG(frame, argv[5]) == 0 && phrases > 0 ? 0 : 1;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}
