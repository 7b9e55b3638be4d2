/*
 * Assembles a static site in the output folder: the player's files first, then each novel, the
 * fonts and last files.json. Copying the novels gathers two things across all of them, the list of
 * site paths and the set of characters in their texts. The fonts are chosen from that complete set
 * and add their own paths, so files.json can only be written after them. The first failure ends
 * the run with its reason and leaves the files written so far, while a novel's file that cannot be
 * published is noted in leftOut and the run goes on.
 */
#include "author/publish/web_publish.h"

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

// Copies one file, counting its bytes; the reason where it cannot.
std::string copyFile(const fs::path& from, const fs::path& to, PublishedSite& site) {
    std::error_code fault;
    fs::create_directories(to.parent_path(), fault);
    // The copy is tried only when the folder is there, so fault keeps the first reason. An
    // existing file is overwritten, which lets a site be published again into the same folder.
    if (!fault) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, fault);
    }
    if (fault) {
        return "cannot copy " + from.string() + " to " + to.string() + ": " + fault.message();
    }
    site.bytes += fs::file_size(to, fault);
    return {};
}

// Written under a temporary name and put in the file's place once whole, as every output is.
std::string writeWholeFile(const fs::path& path, const std::string& bytes, PublishedSite& site) {
    ReplacingFile output(path.string());
    std::ofstream file;
    // When the output is not ready the stream stays closed, and writing to it sets its error
    // state, which the test below catches.
    if (output.ready()) {
        file.open(output.path(), std::ios::binary | std::ios::trunc);
    }
    file << bytes;
    // Closing flushes the last bytes, so the stream must be closed before its state is tested and
    // the target replaced.
    file.close();
    if (!file || !output.replaceTarget()) {
        return "cannot write " + path.string();
    }
    site.bytes += bytes.size();
    return {};
}

bool isUtf8(const std::string& text) {
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        // Each character is read, which moves position on, and encoded again; valid UTF-8 gives
        // back the same bytes. A lone byte E9 cannot, since UTF-8 has that byte only at the head
        // of a longer sequence.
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
    // The root is resolved because the resolved path of each entry is compared with it below; a
    // link in the root's own path would make every entry seem outside.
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
        // Messages show the path under the folder as the caller gave it, not the resolved one.
        const fs::path shown = folder / relative;
        if (entry.is_directory(fault)) {
            continue;
        }
        const fs::path resolved = fs::canonical(entry.path(), fault);
        // The paths are compared component by component, so /n/story2/a.png is not taken to be
        // inside /n/story, as a comparison of characters would have it. The entry is inside when
        // all of root's components matched.
        const auto [inside, rest] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
        if (fault || inside != root.end()) {
            site.leftOut.push_back(shown.string() + " (a link out of the novel's folder)");
            continue;
        }
        if (!fs::is_regular_file(resolved, fault)) {
            site.leftOut.push_back(shown.string() + " (not a regular file)");
            continue;
        }
        const std::string sitePath = "novels/" + name + "/" + relative.generic_string();
        if (!isUtf8(sitePath)) {
            site.leftOut.push_back(shown.string() +
                                   " (a name that is not UTF-8, which a web page cannot fetch)");
            continue;
        }
        // The resolved file is copied under the entry's own name, so a link becomes a plain file
        // in the site.
        if (std::string failure = copyFile(resolved, out / sitePath, site); !failure.empty()) {
            return failure;
        }
        files.push_back(sitePath);
        ++site.files;
        // The first component decides: script/main.scr is read for its characters,
        // background/room.png is not.
        if (relative == "info.txt" || *relative.begin() == "script") {
            addCharacters(resolved, characters);
        }
    }
    return {};
}

// The faces the kit draws the novels' characters from, as they are installed here, with the list
// the web player reads them by.
std::string copyFonts(const std::set<char32_t>& characters, const fs::path& out, PublishedSite& site,
                      std::vector<std::string>& files) {
    const std::vector<FallbackFont> faces = faces_for_characters({characters.begin(), characters.end()});
    if (faces.empty()) {
        return "no DejaVu Sans (or other sans-serif) font is installed for the page to carry";
    }
    std::string list;
    std::set<std::string> copied;
    for (const FallbackFont& face : faces) {
        const std::string name = fs::path(face.file).filename().string();
        // One font file can hold several faces. It is copied once, but each face gets its own
        // line: faces 0 and 2 of a.ttc give "a.ttc 0" and "a.ttc 2", in the order the kit gave
        // them.
        if (copied.insert(name).second) {
            if (std::string failure = copyFile(face.file, out / "fonts" / name, site); !failure.empty()) {
                return failure;
            }
            files.push_back("fonts/" + name);
            site.fonts.push_back(name);
        }
        list += name + " " + std::to_string(face.index) + "\n";
    }
    files.push_back("fonts/faces.txt");
    return writeWholeFile(out / "fonts" / "faces.txt", list, site);
}

}  // namespace

std::string publishNovels(const std::vector<std::string>& novelFolders, const std::string& playerFolder,
                          const std::string& out, PublishedSite& site) {
    std::error_code fault;
    fs::create_directories(out, fault);
    if (fault) {
        return "cannot make the folder " + out + ": " + fault.message();
    }
    // The player's files count in site.bytes but are not put in the list that files.json gives.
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
        // x/tale and y/tale would both go to novels/tale and mix their files there.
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
        // The address, not the text, tells the first entry, which gets no comma before it.
        text += (&file == &files.front() ? "" : ", ") + jsonString(file);
    }
    text += "]\n";
    if (std::string failure = writeWholeFile(fs::path(out) / "files.json", text, site); !failure.empty()) {
        return failure;
    }
    return {};
}
