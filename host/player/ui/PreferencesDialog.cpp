/*
 * Fills a form from the values passed in and hands the edited ones back through Chosen(); nothing
 * is stored here. Both OK and Cancel end in done(), but only an accepting result has its folder
 * tested there, and a folder that fails keeps the dialog open with a message. Paths are shown with
 * the platform's separators and turned back to forward slashes whenever they are read.
 */
#include "ui/PreferencesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

PreferencesDialog::PreferencesDialog(QWidget* parent, const Values& values) : QDialog(parent) {
    setWindowTitle(tr("Preferences"));
    setObjectName(QStringLiteral("preferences"));

    scan_ = new QSpinBox(this);
    scan_->setRange(1, kMaxScanSeconds);
    scan_->setSuffix(tr(" s"));
    // Values out of range go to the nearest end, so 0 shows as 1 and 100000 as 86400.
    scan_->setValue(std::clamp(values.scanSeconds, 1, kMaxScanSeconds));
    scan_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    scan_->setToolTip(tr("How long Scan plays each favorite before it moves on"));
    resume_ = new QCheckBox(tr("Start clips where I left them"), this);
    resume_->setChecked(values.resume);
    directory_ = new QLineEdit(QDir::toNativeSeparators(values.favoritesDirectory), this);
    directory_->setMinimumWidth(320);
    browse_ = new QPushButton(tr("Browse…"), this);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setStyleSheet(QStringLiteral("color: #b00020"));
    problem_->hide();
    auto* note = new QLabel(
        tr("Your favorites are copied into a folder that has none yet. A folder that has "
           "favorites already is used from the next start, with its own favorites."),
        this);
    note->setWordWrap(true);
    note->setEnabled(false);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(directory_, 1);
    folderRow->addWidget(browse_);
    auto* form = new QFormLayout;
    form->addRow(tr("Scan time:"), scan_);
    form->addRow(QString(), resume_);
    form->addRow(tr("Favorites folder:"), folderRow);
    form->addRow(QString(), note);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(problem_);
    column->addStretch(1);
    column->addWidget(buttons_);

    // accept() calls the virtual done(), so the folder test below runs before the dialog can
    // close.
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse_, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, tr("Favorites Folder"), QDir::fromNativeSeparators(directory_->text()));
        // Cancelling the folder chooser gives an empty string, and the folder typed so far stays.
        if (!chosen.isEmpty()) {
            directory_->setText(QDir::toNativeSeparators(chosen));
        }
    });
}

PreferencesDialog::Values PreferencesDialog::Chosen() const {
    Values values;
    values.scanSeconds = scan_->value();
    values.resume = resume_->isChecked();
    QString directory = QDir::fromNativeSeparators(directory_->text().trimmed());
    // A folder leaves here with a closing slash, "/home/a" as "/home/a/". An empty box stays
    // empty, since a lone slash would name the root folder and pass the test in done().
    if (!directory.isEmpty() && !directory.endsWith(QLatin1Char('/'))) {
        directory += QLatin1Char('/');
    }
    values.favoritesDirectory = directory;
    return values;
}

void PreferencesDialog::done(int result) {
    if (result == QDialog::Accepted) {
        // Only a folder that is there: favorites written anywhere else would be lost.
        const QString directory = Chosen().favoritesDirectory;
        const QFileInfo info(directory);
        // An empty box fails here as well, because an empty path is not absolute. A relative one
        // would depend on the working directory.
        if (!QDir::isAbsolutePath(directory) || !info.isDir()) {
            problem_->setText(tr("Choose a folder that exists, with its full path."));
            problem_->show();
            directory_->setFocus();
            // Leaving without QDialog::done() is what keeps the dialog open.
            return;
        }
    }
    QDialog::done(result);
}
