/*
 * Lays out the transport controls and turns what the user does with them into calls of the Actions
 * passed in. The other direction runs through the Show methods and SetMuted(), which put the
 * player's state on the controls. Showing a position does not seek, but a changed volume or mute
 * state calls its action whether the user or the program changed it. The mute button and the
 * volume slider hold their own state, which IsMuted() and VolumeShown() read back.
 */
#include "ui/TransportBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace {

QToolButton* Button(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // Space is the window's play/pause key, whichever button was clicked last.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A click on a slider's groove puts the handle there, rather than moving it a page towards the
// click, as people expect of a seek bar.
class JumpingSliderStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        // The answer is a mask of the mouse buttons that set the handle directly to the place
        // clicked.
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons) {
            return Qt::LeftButton;
        }
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

}  // namespace

TransportBar::TransportBar(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    open_ = Button(this, QStyle::SP_DialogOpenButton, tr("Open File (Ctrl+O)"));
    openUrl_ = Button(this, QStyle::SP_DriveNetIcon, tr("Open URL (Ctrl+U)"));
    play_ = Button(this, QStyle::SP_MediaPlay, tr("Play (Space)"));
    stop_ = Button(this, QStyle::SP_MediaStop, tr("Stop"));
    seek_ = new QSlider(Qt::Horizontal, this);
    auto* jumping = new JumpingSliderStyle;
    // QWidget::setStyle() does not take ownership, so the slider is made the style's parent and
    // deletes it.
    jumping->setParent(seek_);
    seek_->setStyle(jumping);
    seek_->setFocusPolicy(Qt::NoFocus);
    seek_->setToolTip(tr("Position"));
    time_ = new QLabel(this);
    // Room for the longest usual text keeps the seek slider from changing its width as the time
    // grows.
    time_->setMinimumWidth(
        time_->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 / 00:00:00")));
    time_->setAlignment(Qt::AlignCenter);
    mute_ = Button(this, QStyle::SP_MediaVolume, tr("Mute (M)"));
    // The checked state is the mute state, and there is no separate flag to keep in step.
    mute_->setCheckable(true);
    volume_ = new QSlider(Qt::Horizontal, this);
    volume_->setRange(0, 100);
    volume_->setFixedWidth(90);
    volume_->setFocusPolicy(Qt::NoFocus);
    volume_->setToolTip(tr("Volume"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(4);
    for (QWidget* w : {static_cast<QWidget*>(open_), static_cast<QWidget*>(openUrl_),
                       static_cast<QWidget*>(play_), static_cast<QWidget*>(stop_)}) {
        row->addWidget(w);
    }
    row->addWidget(seek_, 1);
    row->addWidget(time_);
    row->addSpacing(8);
    row->addWidget(mute_);
    row->addWidget(volume_);

    // These actions, and seek and volume below, are called without a test, so they must be set: an
    // empty std::function throws. Only mute may be left out.
    connect(open_, &QToolButton::clicked, this, [this] { actions_.openFile(); });
    connect(openUrl_, &QToolButton::clicked, this, [this] { actions_.openUrl(); });
    connect(play_, &QToolButton::clicked, this, [this] { actions_.playPause(); });
    connect(stop_, &QToolButton::clicked, this, [this] { actions_.stop(); });
    // Only what the user does with the slider seeks, not the position shown.
    connect(seek_, &QSlider::sliderReleased, this,
            [this] { actions_.seek(static_cast<DWORD>(seek_->value())); });
    // The signal comes before value() is updated, so the new place is read from sliderPosition().
    // Moves of the handle are left out, because a drag or a click on the groove seeks once, when
    // the button is released.
    connect(seek_, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction) {
            actions_.seek(static_cast<DWORD>(seek_->sliderPosition()));
        }
    });
    // This also fires when ShowVolume() changes the value. Setting the value already shown emits
    // nothing, so an action that calls ShowVolume() with the same number does not loop.
    connect(volume_, &QSlider::valueChanged, this, [this](int value) { actions_.volume(value); });
    // A click and SetMuted() both arrive here, so icon, tip and action follow either one.
    connect(mute_, &QToolButton::toggled, this, [this](bool muted) {
        mute_->setIcon(
            style()->standardIcon(muted ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
        mute_->setToolTip(muted ? tr("Unmute (M)") : tr("Mute (M)"));
        if (actions_.mute) {
            actions_.mute(muted);
        }
    });

    // Starts with nothing open: play, stop and seek are disabled and the time reads "00:00".
    ShowState(false, false, false);
    ShowTime(0, 0);
}

void TransportBar::ShowState(bool playing, bool hasClip, bool seekable) {
    play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    play_->setToolTip(playing ? tr("Pause (Space)") : tr("Play (Space)"));
    play_->setEnabled(hasClip);
    stop_->setEnabled(hasClip);
    seek_->setEnabled(hasClip && seekable);
}

void TransportBar::ShowTime(DWORD positionMs, DWORD lengthMs) {
    // The slider counts in int while times are unsigned, so 3000000000 ms is cut to 2147483647
    // instead of turning negative.
    const int maximum = static_cast<int>(std::min<DWORD>(lengthMs, 0x7FFFFFFF));
    // The range has to be set before the value, since a slider limits its value to the range it
    // has.
    if (seek_->maximum() != maximum) {
        seek_->setRange(0, maximum);
    }
    // While the user holds the handle, playback must not pull it away; only the text goes on.
    if (!seek_->isSliderDown()) {
        seek_->setValue(static_cast<int>(std::min<DWORD>(positionMs, 0x7FFFFFFF)));
    }
    // With a length of 0 the position stands alone, without a slash.
    time_->setText(lengthMs > 0 ? TimeText(positionMs) + QStringLiteral(" / ") + TimeText(lengthMs)
                                : TimeText(positionMs));
}

void TransportBar::ShowVolume(int percent) {
    // The slider limits the number to 0 to 100.
    volume_->setValue(percent);
}

int TransportBar::VolumeShown() const {
    return volume_->value();
}

void TransportBar::SetMuted(bool muted) {
    // Setting the state it already has emits no toggled signal, so the action is not called again.
    mute_->setChecked(muted);
}

bool TransportBar::IsMuted() const {
    return mute_->isChecked();
}

QString TransportBar::TimeText(DWORD milliseconds) {
    // Part seconds are dropped. 3725000 ms is 3725 s, which gives 1 hour, 62 % 60 = 2 minutes and
    // 5 seconds: "1:02:05". 59999 ms gives "00:59".
    const DWORD seconds = milliseconds / 1000;
    const DWORD hours = seconds / 3600;
    const DWORD minutes = (seconds / 60) % 60;
    if (hours > 0) {
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1:%2")
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
