// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/Artwork.h"

#include <cstdio>
#include <future>
#include <map>
#include <mutex>
#include <set>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/draw/QtDraw.h"
#include "resources/artwork/ArtworkResources.h"

namespace platform {
namespace {

// Qt resource prefix: the manifest and every "<name>.png" are read from under it.
const QString kFolder = QStringLiteral(":/art/");

// Any unknown or missing kind string falls back to Image.
ArtworkEntry::Kind kindOf(const QString& kind)
{
    if (kind == QStringLiteral("skin"))
        return ArtworkEntry::Kind::Skin;
    if (kind == QStringLiteral("cursor"))
        return ArtworkEntry::Kind::Cursor;
    if (kind == QStringLiteral("icon"))
        return ArtworkEntry::Kind::Icon;
    return ArtworkEntry::Kind::Image;
}

std::vector<ArtworkEntry> readManifest()
{
    initArtworkResources();
    QFile file(kFolder + QStringLiteral("manifest.json"));
    // Without a manifest the list is empty, so every findArtwork call then returns NotFound.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<ArtworkEntry> entries;
    // Unparsable JSON or a missing "pictures" array yields an empty array. An element lacking
    // fields still becomes an entry, with an empty name or zero size.
    for (const QJsonValue v : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("pictures")).toArray()) {
        const QJsonObject o = v.toObject();
        ArtworkEntry e;
        e.name = u8(o.value(QStringLiteral("name")).toString());
        e.kind = kindOf(o.value(QStringLiteral("kind")).toString());
        e.size = { o.value(QStringLiteral("width")).toInt(), o.value(QStringLiteral("height")).toInt() };
        const QJsonArray hot = o.value(QStringLiteral("hotSpot")).toArray();
        // A hot spot is recorded only for an array of exactly two numbers; otherwise it stays
        // unset.
        if (hot.size() == 2)
            e.hotSpot = Point { hot.at(0).toInt(), hot.at(1).toInt() };
        entries.push_back(std::move(e));
    }
    return entries;
}

// Linear search in which the first entry wins. The returned pointer stays valid because the
// manifest is a function-local static that is never changed.
const ArtworkEntry* entryOf(const std::string& name)
{
    for (const ArtworkEntry& e : artworkManifest())
        if (e.name == name)
            return &e;
    return nullptr;
}

// One mutex guards both the decode cache and loadArtwork's set of names already reported.
std::mutex& cacheMutex()
{
    static std::mutex m;
    return m;
}

Result<Picture> decode(const ArtworkEntry& entry)
{
    Result<Surface> image = Surface::load(u8(kFolder) + entry.name + ".png");
    if (!image)
        return image.error();
    if (entry.kind == ArtworkEntry::Kind::Cursor)
        return Picture::cursor(std::move(image).value(), entry.hotSpot.value_or(Point {}));
    return Picture::fromSurface(std::move(image).value());
}

// Each picture is decoded once, by whoever asks first; anyone asking meanwhile waits for it.
Result<Picture> cached(const ArtworkEntry& entry)
{
    // Entries are never removed, so a failed decode is cached as well: later requests get the same
    // error without retrying.
    static std::map<std::string, std::shared_future<Result<Picture>>> cache;
    std::promise<Result<Picture>> promise;
    std::shared_future<Result<Picture>> future;
    bool mine = false;
    {
        std::lock_guard lock(cacheMutex());
        if (const auto it = cache.find(entry.name); it != cache.end()) {
            future = it->second;
        } else {
            // The first caller publishes its future under the lock, so any later caller for the
            // same name finds it and waits on it rather than decoding again.
            future = promise.get_future().share();
            cache.emplace(entry.name, future);
            mine = true;
        }
    }
    // Decoding happens outside the lock, so different names can decode at the same time while
    // waiters block only on their own future.
    if (mine)
        promise.set_value(decode(entry));
    // Every caller gets a copy of one stored Result, whose Picture shares one image pointer; this
    // is why the same name gives pictures that compare equal.
    return future.get();
}

} // namespace

const std::vector<ArtworkEntry>& artworkManifest()
{
    static const std::vector<ArtworkEntry> entries = readManifest();
    return entries;
}

Result<Picture> findArtwork(const std::string& name)
{
    const ArtworkEntry* entry = entryOf(name);
    if (!entry)
        return Error { Error::Code::NotFound, "the artwork has no picture \"" + name + "\"" };
    return cached(*entry);
}

void prefetchArtwork(std::function<bool(const std::string& name)> wanted)
{
    // The static is initialised on the first call only, so later calls, and their WANTED, start
    // nothing. The future returned by std::async waits for the thread when it is destroyed at
    // exit.
    static std::future<void> running = std::async(std::launch::async, [wanted = std::move(wanted)] {
        for (const ArtworkEntry& e : artworkManifest())
            if (!wanted || wanted(e.name))
                (void)cached(e);
    });
}

Picture loadArtwork(const std::string& name)
{
    Result<Picture> picture = findArtwork(name);
    if (picture)
        return picture.value();
    // The lock protects REPORTED from concurrent callers, and the insert result makes each failing
    // name print only once.
    std::lock_guard lock(cacheMutex());
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        std::fprintf(stderr, "artwork: %s\n", picture.error().message.c_str());
    return Picture::absent();
}

} // namespace platform
