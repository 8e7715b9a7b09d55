#pragma once

class QLabel;

// Image controls are labels: one that shows a picture, or one marked with the property IsImage
// (set before its picture is loaded), is an image; any other label is a label.
bool IsImageLabel(const QLabel *label);
