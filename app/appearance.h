// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// Gives the application what its windows look like beyond their definitions: the Chinese fonts
// they name, found on any desktop; the interface font with Chinese; the desktop's style; the
// program's icon. Call once the QApplication exists, before the first window.
void setUpAppearance();

// The picture in a built-in resource (":/…"). A BMP stored uncompressed whose pixels lie as Qt
// keeps a 32-bit ARGB image in memory is taken as it lies (argbBmpPixels); anything else is read
// by Qt's image reader, which first looks through every image-format plugin installed.
QImage pictureFromResource(const QString& path);

// The pixels of a BMP file written as 32-bit ARGB (BITMAPV4HEADER or later, BI_BITFIELDS with
// the masks of little-endian BGRA, rows top-down), or a null image for any other file or on a
// big-endian machine.
QImage argbBmpPixels(QByteArrayView file);
