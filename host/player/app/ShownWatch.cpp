/*
 * Filters the window's events for its first paint, then checks from zero timers until no posted
 * message is pending, and only then removes the filter and runs the callback.
 */
#include "app/ShownWatch.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "mjgui/Testing.h"

ShownWatch::ShownWatch(QWidget* window, std::function<void()> shown)
    : QObject(window), window_(window), shown_(std::move(shown)) {
    window->installEventFilter(this);
}

bool ShownWatch::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        CheckLater();
    }
    return false;
}

void ShownWatch::CheckLater() {
    QTimer::singleShot(0, this, [this] {
        if (MJTestPendingPostedMessages() > 0) {
            CheckLater();
            return;
        }
        if (window_ != nullptr) {
            window_->removeEventFilter(this);
        }
        // Emptied before the call, so the callback cannot run a second time.
        if (auto shown = std::exchange(shown_, nullptr)) {
            shown();
        }
    });
}
