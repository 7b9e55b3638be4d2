/*
 * Builds a folder for a web server to hand out: the web player, the novels, the fonts their text
 * needs and files.json, which lists the novel and font files. publishNovels runs the steps and the
 * helpers add to the one PublishedSite as they go. Copying the novels also gathers the characters
 * of their text, from which copyFonts decides whether a second font is needed, so the fonts come
 * after the novels. A step returns an empty string on success or a reason, and the first reason
 * ends the work with the files copied so far left in place.
 */
#include "author/web_publish.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "author/finding.h"
#include "platform/file_reader.h"
#include "platform/font/installed_fonts.h"
#include "platform/font/utf8_reader.h"
#include "platform/replacing_file.h"

namespace fs = std::filesystem;

const std::vector<std::string> web_player_files = {"index.html", "hanashi.js", "hanashi.wasm"};

namespace {

// The names the web player looks its fonts up by, in the page's "fonts/" folder.
constexpr const char* substitute_name = "DejaVuSans.ttf";
// The installed file is copied under this fixed name, whatever its own name is.
constexpr const char* cjk_name = "wqy-microhei.ttc";

// Copies one file, counting its bytes; the reason where it cannot.
std::string copyFile(const fs::path& from, const fs::path& to, PublishedSite& site) {
    std::error_code fault;
    fs::create_directories(to.parent_path(), fault);
    // The error code is tested rather than the result, because create_directories also returns
    // false when the folder is already there.
    if (!fault) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, fault);
    }
    if (fault) {
        return "cannot copy " + from.string() + " to " + to.string() + ": " + fault.message();
    }
    site.bytes += fs::file_size(to, fault);
    return {};
}

// Decodes each character and encodes it again: valid text comes back byte for byte, while a lone
// 0xE9, read as a Latin-1 character, comes back as the two bytes C3 A9 and differs.
bool isUtf8(const std::string& text) {
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        const char32_t character = read_character(text, position);
        std::string again;
        append_utf8(again, character);
        if (again != text.substr(start, position - start)) {
            return false;
        }
    }
    return true;
}

// The characters of the novel's text files (info.txt and its scripts), each once.
void addCharacters(const fs::path& file, std::set<char32_t>& characters) {
    const FileContents contents = read_file(file.string(), FileKind::script);
    for (std::size_t position = 0; position < contents.bytes.size();) {
        characters.insert(read_character(contents.bytes, position));
    }
}

// The novel's regular files, links among them only where they stay inside its folder, as the
// player reads them; the rest is left out with its reason.
std::string copyNovel(const fs::path& folder, const std::string& name, const fs::path& out,
                      PublishedSite& site, std::vector<std::string>& files, std::set<char32_t>& characters) {
    std::error_code fault;
    // The root is resolved first so that it can be compared with the resolved path of each file
    // below.
    const fs::path root = fs::canonical(folder, fault);
    if (fault) {
        return "cannot read the novel folder " + folder.string() + ": " + fault.message();
    }
    fs::recursive_directory_iterator entries(root, fault);
    if (fault) {
        return "cannot read the novel folder " + folder.string() + ": " + fault.message();
    }
    for (const fs::directory_entry& entry : entries) {
        const fs::path relative = entry.path().lexically_relative(root);
        const fs::path shown = folder / relative;
        // Folders need no step of their own, as copyFile makes the ones a file needs; an empty
        // folder is therefore not carried over.
        if (entry.is_directory(fault)) {
            continue;
        }
        const fs::path resolved = fs::canonical(entry.path(), fault);
        // Compares whole path components, so with the root /a/novel a link to /a/novel-2/x.png
        // counts as outside, though the text of the two paths begins alike. The file is inside
        // when the root's components run out first.
        const auto [inside, rest] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
        if (fault || inside != root.end()) {
            site.leftOut.push_back(shown.string() + " (a link out of the novel's folder)");
            continue;
        }
        if (!fs::is_regular_file(resolved, fault)) {
            site.leftOut.push_back(shown.string() + " (not a regular file)");
            continue;
        }
        // generic_string puts forward slashes between the parts on any system, as the page's
        // addresses need.
        const std::string sitePath = "novels/" + name + "/" + relative.generic_string();
        if (!isUtf8(sitePath)) {
            site.leftOut.push_back(shown.string() +
                                   " (a name that is not UTF-8, which a web page cannot fetch)");
            continue;
        }
        // The contents come from the resolved file but go under the link's own name, so the site
        // holds plain files in place of links. Unlike the files left out above, a failed copy ends
        // the publishing.
        if (std::string failure = copyFile(resolved, out / sitePath, site); !failure.empty()) {
            return failure;
        }
        files.push_back(sitePath);
        // Counts the novels' files alone; the player, the fonts and files.json add to the bytes
        // but not here.
        ++site.files;
        // The first component decides: script/main.scr is read for its characters,
        // background/script/a.png is not.
        if (relative == "info.txt" || *relative.begin() == "script") {
            addCharacters(resolved, characters);
        }
    }
    return {};
}

// The installed WenQuanYi Micro Hei, among the faces the kit falls back to; empty without it.
std::string cjkFontFile() {
    for (const FallbackFont& font : fallback_fonts()) {
        if (fs::path(font.file).filename().string().starts_with("wqy-microhei")) {
            return font.file;
        }
    }
    return {};
}

// Whether some character of the text is one the substitute face lacks.
bool needsMoreThanSubstitute(const std::set<char32_t>& characters) {
    for (const char32_t character : characters) {
        // Control characters such as line breaks are not drawn, so they must not call for a second
        // font.
        if (character >= 0x20 && !substitute_font_has(character)) {
            return true;
        }
    }
    return false;
}

// The substitute font is required, and its absence is a failure. The second font is optional:
// where it is wanted but not installed, the site is still published and leftOut says what will
// show as boxes.
std::string copyFonts(const std::set<char32_t>& characters, const fs::path& out, PublishedSite& site,
                      std::vector<std::string>& files) {
    const std::string& substitute = substitute_font_file();
    if (substitute.empty()) {
        return "no DejaVu Sans (or other sans-serif) font is installed for the page to carry";
    }
    if (std::string failure = copyFile(substitute, out / "fonts" / substitute_name, site); !failure.empty()) {
        return failure;
    }
    files.push_back("fonts/" + std::string(substitute_name));
    if (!needsMoreThanSubstitute(characters)) {
        return {};
    }
    const std::string cjk = cjkFontFile();
    if (cjk.empty()) {
        site.leftOut.push_back(
            "fonts/" + std::string(cjk_name) +
            " (the novels' text has characters that DejaVu Sans lacks, and WenQuanYi Micro "
            "Hei is not installed: they show as boxes)");
        return {};
    }
    site.cjkFont = true;
    files.push_back("fonts/" + std::string(cjk_name));
    return copyFile(cjk, out / "fonts" / cjk_name, site);
}

}  // namespace

// Adds to the totals and lists already in site without clearing them. Files of the same name in
// the out folder are overwritten, and others there are not removed.
std::string publishNovels(const std::vector<std::string>& novelFolders, const std::string& playerFolder,
                          const std::string& out, PublishedSite& site) {
    std::error_code fault;
    fs::create_directories(out, fault);
    if (fault) {
        return "cannot make the folder " + out + ": " + fault.message();
    }
    for (const std::string& file : web_player_files) {
        if (std::string failure = copyFile(fs::path(playerFolder) / file, fs::path(out) / file, site);
            !failure.empty()) {
            return failure;
        }
    }
    std::vector<std::string> files;
    std::set<char32_t> characters;
    std::set<std::string> names;
    for (const std::string& folder : novelFolders) {
        const std::string name = fs::path(folder).filename().string();
        // Folders a/demo and b/demo would both be copied to novels/demo and mix their files. The
        // clash is found when the second is reached, after the first has been copied.
        if (!names.insert(name).second) {
            return "two novels are named " + name + "; a site holds each name once";
        }
        if (std::string failure = copyNovel(folder, name, out, site, files, characters); !failure.empty()) {
            return failure;
        }
        site.novels.push_back("novels/" + name);
    }
    if (std::string failure = copyFonts(characters, out, site, files); !failure.empty()) {
        return failure;
    }
    std::string text = "[";
    for (const std::string& file : files) {
        // The first entry is told by its address, which works because the loop takes references
        // into the vector; it alone gets no comma before it.
        text += (&file == &files.front() ? "" : ", ") + jsonString(file);
    }
    text += "]\n";
    const std::string listing = (fs::path(out) / "files.json").string();
    // The list is written last, once the files it names are in place, and goes to output.path()
    // until replaceTarget puts it under its real name.
    ReplacingFile output(listing);
    std::ofstream written;
    if (output.ready()) {
        written.open(output.path(), std::ios::binary | std::ios::trunc);
    }
    written << text;
    written.close();
    // One test covers the whole write: a stream never opened fails at the output above, and a full
    // disk may show only when close flushes. The target is not replaced after either.
    if (!written || !output.replaceTarget()) {
        return "cannot write " + listing;
    }
    site.bytes += text.size();
    return {};
}
