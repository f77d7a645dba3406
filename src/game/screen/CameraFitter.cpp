/*
 * Turns the camera's aspect into a visible world rectangle, on creation and then in any frame
 * where the aspect has moved by more than 0.0001. ComputeResolution sets the camera size, the nine
 * points and the generation together and publishes last, so whoever follows the Instance finds a
 * finished fit.
 */
#include "game/screen/CameraFitter.h"

#include <cmath>

#include "platform/SceneObject.h"

namespace gatehold {

void CameraFitter::OnCreated() {
  camera = engine::HandleOf(object().GetComponent<engine::Camera>());
  if (camera) ComputeResolution(camera->aspect());
}

void CameraFitter::OnFrame() {
  if (camera && std::abs(camera->aspect() - fitted_aspect_) > 1e-4f)
    ComputeResolution(camera->aspect());
}

void CameraFitter::ComputeResolution(float aspect) {
  // Written as a negation so that NaN is refused too.
  if (!(aspect > 0.0f)) return;  // a window of no size: keep the last fit
  fitted_aspect_ = aspect;
  // Portrait fixes the height, Landscape the width: 16 units at aspect 2 give Landscape a height
  // of 8 and a width of 16.
  float size = constraint == Constraint::Portrait ? UnitsSize : UnitsSize / aspect;
  float orthographic_size = size * 0.5f;
  if (camera) camera->orthographic_size = orthographic_size;
  _height = 2.0f * orthographic_size;
  _width = _height * aspect;
  engine::Vec2 at = object().position();
  float w = _width / 2.0f;
  float h = _height / 2.0f;
  _bl = {at.x - w, at.y - h};
  _bc = {at.x, at.y - h};
  _br = {at.x + w, at.y - h};
  _ml = {at.x - w, at.y};
  _mc = {at.x, at.y};
  _mr = {at.x + w, at.y};
  _tl = {at.x - w, at.y + h};
  _tc = {at.x, at.y + h};
  _tr = {at.x + w, at.y + h};
  ++generation_;
  Published();
}

bool CameraFitter::Anchor(int type, engine::Vec2& point) const {
  const engine::Vec2* points[] = {&_bl, &_bc, &_br, &_ml, &_mc, &_mr, &_tl, &_tc, &_tr};
  if (type < 0 || type > 8) return false;
  point = *points[type];
  return true;
}

}  // namespace gatehold
