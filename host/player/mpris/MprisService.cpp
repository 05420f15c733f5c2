/*
 * Puts the player on the session bus as an MPRIS object and tells clients only what has changed.
 * The constructor registers the object and then a name; a failure on the way leaves busName_
 * empty, which turns Refresh and the destructor into no-ops. Refresh takes a new state from the
 * target, compares it with announced_, the state last told, and sends the differences in one
 * signal. The player adaptor calls Refresh back after commands, while jumps in position go out
 * through AnnounceSeek, as the compared state holds no position.
 */
#include "mpris/MprisService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QObject>

#include "mpris/MprisAdaptors.h"

namespace {

constexpr char kBusName[] = "org.mpris.MediaPlayer2.favplayer";

// Whether this session has a bus at all: without one, Qt would try to start one for it.
bool SessionBusAvailable() {
    // An address in the environment is enough; otherwise the bus socket must exist in the runtime
    // directory, as in /run/user/1000/bus.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

}  // namespace

MprisService::MprisService(MprisTarget& target) : target_(target) {
    if (!SessionBusAvailable()) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    object_ = std::make_unique<QObject>();
    // The adaptors are children of object_, which deletes them with itself, so no other owner may
    // delete them.
    new MprisRootAdaptor(object_.get(), target_);
    player_ = new MprisPlayerAdaptor(object_.get(), target_, [this] { Refresh(); });
    // The object is exported before the name is taken, so a client that reacts to the new name
    // finds it in place.
    if (!bus.registerObject(QString::fromLatin1(kMprisObjectPath), object_.get(),
                            QDBusConnection::ExportAdaptors)) {
        object_.reset();
        return;
    }
    // One player runs per user; a second name (another user's session sharing the bus, a
    // player started with other directories) takes the instance form the protocol gives.
    QString name = QString::fromLatin1(kBusName);
    if (!bus.registerService(name)) {
        // With process id 4242 the second name is org.mpris.MediaPlayer2.favplayer.instance4242.
        name += QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
        if (!bus.registerService(name)) {
            bus.unregisterObject(QString::fromLatin1(kMprisObjectPath));
            object_.reset();
            return;
        }
    }
    busName_ = name;
    // Clients read the first values as properties, so the state at start counts as told and the
    // first Refresh sends only later changes.
    announced_ = target_.State();
}

MprisService::~MprisService() {
    if (busName_.isEmpty()) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(busName_);
    bus.unregisterObject(QString::fromLatin1(kMprisObjectPath));
}

void MprisService::Refresh() {
    if (busName_.isEmpty()) {
        return;
    }
    const MprisState state = target_.State();
    if (announced_ && *announced_ == state) {
        return;
    }
    const MprisState before = announced_.value_or(MprisState{});
    announced_ = state;

    QVariantMap changed;
    if (state.status != before.status) {
        changed.insert(QStringLiteral("PlaybackStatus"), MprisStatusText(state.status));
    }
    // Metadata is one property on the bus: a change in one of these fields sends the whole map
    // again.
    if (state.track != before.track || state.title != before.title || state.url != before.url ||
        state.lengthUs != before.lengthUs) {
        changed.insert(QStringLiteral("Metadata"), MprisMetadata(state));
    }
    if (state.volume != before.volume) {
        changed.insert(QStringLiteral("Volume"), state.volume);
    }
    struct Flag {
        const char* name;
        bool now;
        bool before;
    };
    const Flag flags[] = {
        {"CanGoNext", state.canGoNext, before.canGoNext},
        {"CanGoPrevious", state.canGoPrevious, before.canGoPrevious},
        {"CanPlay", state.canPlay, before.canPlay},
        {"CanPause", state.canPause, before.canPause},
        {"CanSeek", state.canSeek, before.canSeek},
    };
    for (const Flag& flag : flags) {
        if (flag.now != flag.before) {
            changed.insert(QString::fromLatin1(flag.name), flag.now);
        }
    }
    if (changed.isEmpty()) {
        return;
    }
    // Qt sends no PropertiesChanged for adaptor properties by itself, so the signal is built by
    // hand. Its last argument, the list of properties to be read again, stays empty because the
    // new values travel in changed.
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kMprisObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(kMprisPlayerInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

void MprisService::AnnounceSeek(std::int64_t positionUs) {
    if (player_ != nullptr) {
        Q_EMIT player_->Seeked(positionUs);
    }
}
