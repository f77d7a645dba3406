/*
 * Builds the sign-in, saved-game and leaderboard panels as trees of scene objects. Each Build
 * function runs a PanelBuilder inside runtime.Build: its constructor makes the canvas, the shade
 * and the board, and its helpers then hang labels and buttons on the board. The builder is gone
 * when the function returns, so click handlers hold their own copies of the callbacks and row
 * numbers. Nothing here closes a panel or changes stored data; a click only calls back to the
 * caller.
 */
#include "platform/services/ServicePanels.h"

#include <algorithm>
#include <array>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

constexpr int kPanelSortOrder = 1000;
constexpr Vec2 kPanelSize{860.0f, 620.0f};
constexpr int kMaxLeaderboardRows = 8;
// In portrait the reference is the panel's width plus 40, or 900, which leaves 20 on either side
// of the board.
constexpr Vec2 kUprightBox{kPanelSize.x + 40.0f, 1280.0f};

// Builds one panel: the shade over the whole screen and the board in its middle.
class PanelBuilder {
 public:
  // Makes the root first, then the shade and the board as its children. The sign-in panel passes a
  // smaller size than kPanelSize, so helpers that use kPanelSize suit only the other two panels.
  PanelBuilder(Runtime& runtime, const ServicePanelStyle& style, std::string name, Vec2 size)
      : runtime_(runtime), style_(style) {
    root_ = &runtime.CreateObject(std::move(name));
    auto& canvas = root_->AddComponent<Canvas>();
    canvas.sort_order = kPanelSortOrder;
    // The whole board stays on screen at every aspect, upright too.
    canvas.scaling = CanvasScaling::kFitInside;
    canvas.portrait_reference = kUprightBox;
    SceneObject& shade = runtime.CreateObject("Shade", root_);
    shade.AddComponent<RectTransform>().Stretch();
    shade.AddComponent<Image>("", style.shade);  // catches the touches behind the panel
    board_ = &Place(*root_, "Board", {0.5f, 0.5f}, {}, size);
    // panel_color fills the board only when there is no picture; a picture gets white, so that it
    // is not tinted.
    board_->AddComponent<Image>(style.panel_picture, style.panel_picture.empty()
                                                         ? style.panel_color
                                                         : Color{1.0f, 1.0f, 1.0f, 1.0f});
  }

  SceneObject& root() { return *root_; }
  SceneObject& board() { return *board_; }

  // The pivot equals the anchor, so `offset` is the distance between the same point on parent and
  // child. With anchor {1, 1} and offset {-58, -56}, the child's top right corner lies 58 left of
  // and 56 below the parent's. Offsets from a top anchor are therefore negative in y, and those
  // from a bottom anchor positive.
  SceneObject& Place(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size) {
    SceneObject& object = runtime_.CreateObject(std::move(name), &parent);
    object.AddComponent<RectTransform>(anchor, size, offset).set_pivot(anchor);
    return object;
  }

  // Text starts in the ink colour; the returned reference lets the caller recolour it, as for text
  // that lies on a button.
  Text& Label(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
              std::string text, float font_size, TextAlign align = TextAlign::kCenter) {
    auto& label = Place(parent, std::move(name), anchor, offset, size)
                      .AddComponent<Text>(std::move(text), font_size, style_.ink);
    label.alignment = align;
    return label;
  }

  Button& ButtonAt(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
                   std::string caption, std::function<void()> click) {
    auto& button = Place(parent, std::move(name), anchor, offset, size)
                       .AddComponent<Button>(style_.button_picture, std::move(caption));
    button.font_size = style_.text_size;
    button.label_color = style_.button_text;
    button.AddClickHandler(std::move(click));
    return button;
  }

  void Title(std::string_view title) {
    // The width is 860 - 260 = 600, centred, which leaves 130 on each side. The close button
    // reaches 58 + 64 = 122 in from the right edge, so a title within its box stays clear of it.
    Label(*board_, "Title", {0.5f, 1.0f}, {0.0f, -36.0f}, {kPanelSize.x - 260.0f, 70.0f},
          std::string(title), style_.title_size);
  }

  void CloseButton(std::function<void()> close) {
    // The letter stands in only when there is no picture, so the two are never drawn over each
    // other.
    auto& button =
        Place(*board_, "Close", {1.0f, 1.0f}, {-58.0f, -56.0f}, {64.0f, 64.0f})
            .AddComponent<Button>(style_.close_picture, style_.close_picture.empty() ? "X" : "");
    button.label_color = style_.ink;
    button.AddClickHandler(std::move(close));
  }

  const ServicePanelStyle& style() const { return style_; }

 private:
  Runtime& runtime_;
  // Held by reference, so the builder must not outlive the style it was given. Click handlers must
  // not capture the builder either.
  const ServicePanelStyle& style_;
  SceneObject* root_ = nullptr;
  SceneObject* board_ = nullptr;
};

}  // namespace

// Negative times count as zero and give "0:00". For 7325 seconds, hours are 2, minutes are 122 %
// 60 = 2 and the rest is 5, which gives "2:02:05".
std::string PlayedTimeText(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  int64_t hours = seconds / 3600;
  int64_t minutes = seconds / 60 % 60;
  int64_t rest = seconds % 60;
  // Pads to two digits. The leading number is left unpadded, so 65 seconds read "1:05".
  auto two = [](int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  if (hours > 0) return std::to_string(hours) + ":" + two(minutes) + ":" + two(rest);
  return std::to_string(minutes) + ":" + two(rest);
}

// Both buttons report through `answer`, true for signing in and false for cancelling. The panel
// stays up after a click until the caller removes it.
SceneObject& BuildSignInPanel(Runtime& runtime, const ServicePanelStyle& style,
                              std::string_view player, std::function<void(bool)> answer) {
  // Set inside the lambda and dereferenced after it, so runtime.Build has to run the lambda before
  // it returns.
  SceneObject* made = nullptr;
  runtime.Build([&] {
    PanelBuilder panel(runtime, style, "SignInPanel", {720.0f, 420.0f});
    panel.Label(panel.board(), "Title", {0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 70.0f}, "Sign in",
                style.title_size);
    panel.Label(panel.board(), "Account", {0.5f, 0.5f}, {0.0f, 30.0f}, {600.0f, 60.0f},
                "Play as " + std::string(player), style.text_size + 4.0f);
    // The buttons are 260 wide with centres 150 to either side of the middle, which leaves a gap
    // of 40 between them.
    panel.ButtonAt(panel.board(), "SignIn", {0.5f, 0.0f}, {-150.0f, 50.0f}, {260.0f, 88.0f},
                   "Sign in", [answer] { answer(true); });
    panel.ButtonAt(panel.board(), "Cancel", {0.5f, 0.0f}, {150.0f, 50.0f}, {260.0f, 88.0f},
                   "Cancel", [answer] { answer(false); });
    made = &panel.root();
  });
  return *made;
}

// `select` and `remove` receive the index of the row in `rows` as it was when the panel was built.
// The caller must keep its own list in that order while the panel shows, and build a new panel
// after the list changes.
SceneObject& BuildSavedGamePanel(Runtime& runtime, const ServicePanelStyle& style,
                                 std::string_view title, const std::vector<SavedGameRow>& rows,
                                 const SavedGamePanelActions& actions) {
  SceneObject* made = nullptr;
  runtime.Build([&] {
    PanelBuilder panel(runtime, style, "SavedGameDialog", kPanelSize);
    panel.Title(title);
    panel.CloseButton(actions.close);
    // Each saved game is a row of two lines: what it is, and how long it was played.
    constexpr float kRowHeight = 74.0f;
    constexpr float kRowGap = 8.0f;
    // With deleting offered, a row spans -350 to 270 around the middle and its delete button 288
    // to 348. Together they take up about the same width as the 700 wide row used without it.
    const float row_width = actions.remove ? 620.0f : 700.0f;
    const float row_x = actions.remove ? -40.0f : 0.0f;
    const Vec2 line{row_width - 60.0f, 30.0f};
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      // This is the row's top edge, measured down from the top of the board: -150, -232, -314 and
      // so on. Four rows end at -470, above the create button, whose top lies at -492. Every row
      // passed in is built, so the caller decides how many there are.
      float y = -150.0f - static_cast<float>(i) * (kRowHeight + kRowGap);
      std::string index = std::to_string(i);
      // The button has no caption of its own; the two labels below are its children and take that
      // place. The callback and the index are copied, because the handler runs long after this
      // loop.
      Button& row =
          panel.ButtonAt(panel.board(), "SavedGame" + index, {0.5f, 1.0f}, {row_x, y},
                         {row_width, kRowHeight}, "", [select = actions.select, i] { select(i); });
      // The lines are 30 high and sit 15 above and below the row's middle, so they meet without
      // overlapping.
      Text& description =
          panel.Label(row.object(), "Description", {0.5f, 0.5f}, {0.0f, 15.0f}, line,
                      rows[i].description, style.text_size - 6.0f, TextAlign::kLeft);
      Text& played = panel.Label(row.object(), "PlayedTime", {0.5f, 0.5f}, {0.0f, -15.0f}, line,
                                 "Played " + PlayedTimeText(rows[i].played_seconds),
                                 style.text_size - 10.0f, TextAlign::kLeft);
      // Labels start in ink, but these lie on a button and take the button's text colour.
      description.color = style.button_text;
      played.color = style.button_text;
      if (actions.remove) {
        // Falls back from the delete picture to the close picture, and to the letter "X" when both
        // are empty.
        const std::string& picture =
            style.delete_picture.empty() ? style.close_picture : style.delete_picture;
        auto& remove = panel
                           .Place(panel.board(), "Delete" + index, {0.5f, 1.0f},
                                  {row_x + row_width / 2.0f + 48.0f, y}, {60.0f, 60.0f})
                           .AddComponent<Button>(picture, picture.empty() ? "X" : "");
        // The delete button is a child of the board, beside its row rather than inside it, and has
        // its own handler.
        remove.AddClickHandler([remove_row = actions.remove, i] { remove_row(i); });
      }
    }
    if (rows.empty()) {
      panel.Label(panel.board(), "Empty", {0.5f, 0.5f}, {0.0f, 40.0f}, {700.0f, 60.0f},
                  "No saved games yet", style.text_size);
    }
    // An empty function means that the caller does not offer creating, so no button is made for
    // it.
    if (actions.create) {
      panel.ButtonAt(panel.board(), "Create", {0.5f, 0.0f}, {0.0f, 44.0f}, {380.0f, 84.0f},
                     "New saved game", actions.create);
    }
    made = &panel.root();
  });
  return *made;
}

SceneObject& BuildLeaderboardPanel(Runtime& runtime, const ServicePanelStyle& style,
                                   std::string_view title, const std::vector<ScoreEntry>& scores,
                                   std::string_view player, std::function<void()> close) {
  SceneObject* made = nullptr;
  runtime.Build([&] {
    PanelBuilder panel(runtime, style, "LeaderboardScreen", kPanelSize);
    panel.Title(title);
    // Moving out of the captured parameter is fine only because the lambda runs once.
    panel.CloseButton(std::move(close));
    constexpr float kRowHeight = 52.0f;
    // Lays out one line of three columns within 700: rank from 0 to 90, name from 130 to 510,
    // score from 510 to 700. Index 0 is the heading, so the score at position i goes to line i +
    // 1.
    auto row = [&](int index, std::string rank, std::string name, std::string score, float size) {
      float y = -156.0f - static_cast<float>(index) * kRowHeight;  // under the close button
      SceneObject& line = panel.Place(panel.board(), "Row" + std::to_string(index), {0.5f, 1.0f},
                                      {0.0f, y}, {700.0f, kRowHeight});
      Text& rank_text = panel.Label(line, "Rank", {0.0f, 0.5f}, {0.0f, 0.0f}, {90.0f, kRowHeight},
                                    std::move(rank), size, TextAlign::kRight);
      Text& name_text = panel.Label(line, "Name", {0.0f, 0.5f}, {130.0f, 0.0f},
                                    {380.0f, kRowHeight}, std::move(name), size, TextAlign::kLeft);
      Text& score_text =
          panel.Label(line, "Score", {1.0f, 0.5f}, {0.0f, 0.0f}, {190.0f, kRowHeight},
                      std::move(score), size, TextAlign::kRight);
      // The texts are handed back so that the caller can recolour a whole line.
      return std::array<Text*, 3>{&rank_text, &name_text, &score_text};
    };
    row(0, "Rank", "Name", "Score", style.text_size - 4.0f);
    // Ranks are positions in the list and nothing is sorted here, so `scores` must arrive best
    // first. Equal scores still get different ranks.
    int shown = std::min<int>(static_cast<int>(scores.size()), kMaxLeaderboardRows);
    for (int i = 0; i < shown; ++i) {
      auto texts = row(i + 1, std::to_string(i + 1), scores[i].player,
                       std::to_string(scores[i].score), style.text_size);
      // The player's line is found by name, so a player below the last shown row gets no
      // highlight.
      if (scores[i].player == player)
        for (Text* text : texts) text->color = style.highlight;
    }
    if (scores.empty()) {
      panel.Label(panel.board(), "Empty", {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 60.0f},
                  "No scores yet", style.text_size);
    }
    made = &panel.root();
  });
  return *made;
}

}  // namespace engine
