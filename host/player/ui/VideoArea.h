// The area right of the panel: the video while the clip has one, otherwise the title of what
// plays on a dark background. Files and addresses dropped on it are handed on to be played.
#pragma once

#include <QStackedWidget>
#include <QStringList>
#include <functional>

class QLabel;

class VideoArea final : public QStackedWidget {
public:
    // video: the backend's video widget, or null for a backend without video; the backend
    // keeps owning it.
    VideoArea(QWidget* video, QWidget* parent);
    // Gives the video widget back to its backend, which outlives the window.
    ~VideoArea() override;

    void ShowClip(const QString& title, const QString& detail, bool hasVideo);

    // Files and addresses dropped on the area, in the order dropped.
    std::function<void(const QStringList& locations)> onDropped;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* video_;
    QLabel* title_;
    QLabel* detail_;
    QWidget* card_;
};
