/*
 * Stacks two pages, a dark card with a title and a detail line and the backend's video widget, and
 * ShowClip() picks the one on top. The video widget is only borrowed: it is taken in by the
 * constructor and let go by the destructor. Drags are accepted only while onDropped is set and the
 * data holds at least one location, and a drop passes those locations to it.
 */
#include "ui/VideoArea.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/DroppedLocations.h"

VideoArea::VideoArea(QWidget* video, QWidget* parent) : QStackedWidget(parent), video_(video) {
    card_ = new QWidget(this);
    // A child widget does not paint its own background by default, and without this the dark
    // Window colour would not show.
    card_->setAutoFillBackground(true);
    QPalette palette = card_->palette();
    palette.setColor(QPalette::Window, QColor(24, 26, 32));
    palette.setColor(QPalette::WindowText, QColor(226, 228, 234));
    card_->setPalette(palette);
    title_ = new QLabel(card_);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    QFont big = title_->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title_->setFont(big);
    detail_ = new QLabel(card_);
    detail_->setAlignment(Qt::AlignCenter);
    detail_->setWordWrap(true);
    QPalette dim = detail_->palette();
    dim.setColor(QPalette::WindowText, QColor(150, 154, 166));
    detail_->setPalette(dim);
    auto* column = new QVBoxLayout(card_);
    column->addStretch(1);
    column->addWidget(title_);
    column->addWidget(detail_);
    column->addStretch(1);
    addWidget(card_);
    // Without a video widget the card is the only page.
    if (video_ != nullptr) {
        addWidget(video_);
    }
    setMinimumSize(240, 160);
    setAcceptDrops(true);
    ShowClip(QString(), QString(), false);
}

VideoArea::~VideoArea() {
    if (video_ != nullptr) {
        removeWidget(video_);
        // removeWidget() leaves the stack as the parent, and a parent deletes its children.
        // Clearing it keeps the backend's widget alive.
        video_->setParent(nullptr);
    }
}

void VideoArea::ShowClip(const QString& title, const QString& detail, bool hasVideo) {
    // An empty title means no clip, and the detail passed with it is then ignored.
    title_->setText(title.isEmpty() ? tr("No clip") : title);
    detail_->setText(title.isEmpty() ? tr("Open a file or choose a favorite") : detail);
    // A clip with video still gets the card when there is no widget to show it.
    setCurrentWidget(hasVideo && video_ != nullptr ? video_ : card_);
}

void VideoArea::dragEnterEvent(QDragEnterEvent* event) {
    // An event left unaccepted tells the drag's source that nothing can be dropped here.
    if (onDropped && !DroppedLocations(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void VideoArea::dragMoveEvent(QDragMoveEvent* event) {
    if (onDropped && !DroppedLocations(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void VideoArea::dropEvent(QDropEvent* event) {
    const QStringList locations = DroppedLocations(event->mimeData());
    if (onDropped && !locations.isEmpty()) {
        event->acceptProposedAction();
        onDropped(locations);
    }
}
