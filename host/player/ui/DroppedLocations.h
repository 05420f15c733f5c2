// What a drag from a file manager or a browser carries that the player can open: local files
// and http, https and rtsp addresses, in the order dropped. Anything else is left out.
#pragma once

#include <QStringList>

class QMimeData;

QStringList DroppedLocations(const QMimeData* data);
