// Tells once when a window has come up: it has been painted and the messages posted while the
// player started (among them the panel's first tree build) have been delivered.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class ShownWatch final : public QObject {
public:
    ShownWatch(QWidget* window, std::function<void()> shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CheckLater();

    QPointer<QWidget> window_;
    std::function<void()> shown_;
    bool painted_ = false;
};
