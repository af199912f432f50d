#pragma once

#include <QColor>
#include <QString>

#include <variant>
#include <vector>

// A constant formatted document, shown read-only in a screen's document area.
// Every length is in twips; font sizes are in points.
struct TextRun
{
    QString text;
    QString family;
    double points;
    QColor color = Qt::black;
    // The words are held in lower case and shown in capitals.
    bool capitals = false;
};

// An inline picture: it stands after the text before it in its paragraph, which
// it ends, with its bottom edge `drop` below the line's baseline.
struct PictureRun
{
    int width;
    int height;
    int drop;
};

using Run = std::variant<TextRun, PictureRun>;

struct Paragraph
{
    int indent;
    // The size of the paragraph mark: the height of the line when the paragraph is empty.
    double markPoints;
    std::vector<Run> runs;
};

struct GuidanceDocument
{
    int columnWidth;
    std::vector<Paragraph> paragraphs;
};

// The document of the intro screen: the figure, its equations and the meaning of OC.
const GuidanceDocument &introDocument();
// The document of the parameter screen: hints on the view angles and values to try.
const GuidanceDocument &hintDocument();
