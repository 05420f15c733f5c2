// Files and addresses dragged onto the player: what a drop carries that it opens, and a drop on
// the video area playing it.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "SessionFixture.h"
#include "engine/HostPlayer.h"
#include "ui/DroppedLocations.h"
#include "ui/MainWindow.h"
#include "ui/VideoArea.h"

namespace {

using player_test::SessionTest;

TEST(DroppedLocationsTest, KeepsFilesAndStreamsInTheirOrder) {
    QMimeData files;
    // Of the five addresses the ftp and javascript ones are left out and the other three keep
    // their order. The file address comes back as a local path, with %20 turned into a space.
    files.setUrls({QUrl(QStringLiteral("file:///home/u/My%20Music/a.ogg")),
                   QUrl(QStringLiteral("ftp://files.example/b.ogg")),
                   QUrl(QStringLiteral("https://radio.example/live")),
                   QUrl(QStringLiteral("javascript:alert(1)")),
                   QUrl(QStringLiteral("rtsp://cam.example/stream"))});
    EXPECT_EQ(DroppedLocations(&files),
              (QStringList{"/home/u/My Music/a.ogg", "https://radio.example/live",
                           "rtsp://cam.example/stream"}));

    QMimeData text;  // a browser's address bar
    // Text is taken line by line, so the data address on the second line falls away without
    // spoiling the first.
    text.setText(QStringLiteral("http://radio.example/jazz\ndata:text/plain,x\n"));
    EXPECT_EQ(DroppedLocations(&text), QStringList{"http://radio.example/jazz"});

    QMimeData nothing;
    nothing.setText(QStringLiteral("just some words"));
    EXPECT_TRUE(DroppedLocations(&nothing).isEmpty());
    // A drop without any data is allowed and gives an empty list.
    EXPECT_TRUE(DroppedLocations(nullptr).isEmpty());
}

class DropTest : public SessionTest {};

TEST_F(DropTest, AFileDroppedOnTheVideoPlays) {
    StartPlayer();
    const std::string clip = Clip("dropped.wav", 5000);
    auto* video = Session().Window()->findChild<VideoArea*>();
    ASSERT_NE(video, nullptr);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(clip))});
    const QPoint at = video->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the widget has handled the event, so its answer can be read at once.
    // The enter comes first, as in a real drag, and has to be accepted before the drop is sent.
    QCoreApplication::sendEvent(video, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(video, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Gives the clip time to load and start, well inside its 5000 ms.
    Advance(200);
    // Compared with the full path: opening a dropped file does not turn it into an mjm address.
    EXPECT_EQ(Session().Player().Url(), clip);
    EXPECT_EQ(Session().Player().GetState(), static_cast<DWORD>(HOST_PLAYER_PLAYING));
}

TEST_F(DropTest, ADragOfNothingPlayableIsRefused) {
    StartPlayer();
    auto* video = Session().Window()->findChild<VideoArea*>();
    ASSERT_NE(video, nullptr);
    QMimeData data;
    data.setText(QStringLiteral("not an address"));
    QDragEnterEvent enter(video->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(video, &enter);
    // Refusing at the enter event means that the drag is turned down before anything is dropped.
    EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
