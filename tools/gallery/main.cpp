// SPDX-License-Identifier: GPL-3.0-or-later
// gallery OUT_DIR [PAGE...]: renders every registered page (or the named ones) to PNG files
// under OUT_DIR/<page>/, for the README and for looking at.

#include "tools/gallery/Gallery.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/Runtime.h"

namespace gallery {
namespace {

// The registry is a function-local static, so it is built on first use. addPage runs from the
// static initialisers that GALLERY_PAGE creates in other files, and those may run before a
// namespace-scope map would exist. The map keeps pages sorted, so main renders them in name order.
std::map<std::string, Page>& pages()
{
    static std::map<std::string, Page> all;
    return all;
}

} // namespace

int addPage(const std::string& name, Page page)
{
    // Registering the same name twice keeps only the later page.
    pages()[name] = std::move(page);
    return 0;
}

void Writer::save(const std::string& name, const platform::Surface& picture) const
{
    // Creating the folder on every save means a page gets its folder only if it writes something.
    std::filesystem::create_directories(m_folder);
    const std::string path = m_folder + "/" + name + ".png";
    if (!picture.savePng(path))
        std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
}

} // namespace gallery

int main(int argc, char** argv)
{
    platform::Runtime::preferHeadless();
    platform::Runtime runtime(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gallery OUT_DIR [PAGE...]\n");
        return 2;
    }
    const std::string out = argv[1];
    int rendered = 0;
    for (const auto& [name, page] : gallery::pages()) {
        // With no page names on the command line, every page is wanted. Otherwise only the listed
        // ones are, and listed names that match no page are skipped without a message.
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i)
            wanted = wanted || name == argv[i];
        if (!wanted)
            continue;
        page(gallery::Writer(out + "/" + name));
        std::printf("%s\n", name.c_str());
        ++rendered;
    }
    // Exit 1 only when pages exist but the given names matched none of them.
    return rendered > 0 || gallery::pages().empty() ? 0 : 1;
}
