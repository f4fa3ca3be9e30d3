/*
 * Turns objects a little every frame; the steps scale with the frame time except in Rotor1, and
 * Rotate alone writes an absolute rotation.
 */
#include "game/effects/Spinners.h"

using Engine::Time;
using Engine::Vector3;

void AutoRotation::Update() {
    transform().Rotate(revolutionsPerSecond * 360.0f * Time::deltaTime());
}

void Ring1::Update() {
    transform().Rotate(Vector3::Up(), Time::deltaTime() * speed);
}

void Rotate::Start() {
    angle = transform().rotation().eulerAngles();
}

void Rotate::Update() {
    // The kept angles are written back whole, so a turn given to the object elsewhere is
    // overwritten.
    angle.y += Time::deltaTime() * 100.0f;
    transform().SetRotation(Engine::Quaternion::Euler(angle));
}

void RotateLoading::Update() {
    transform().Rotate(Vector3::Forward(), speed * 500.0f * Time::deltaTime());
}

void Rotor::Update() {
    transform().Rotate(Vector3::Right(), Time::deltaTime() * rotate);
}

void Rotor1::Update() {
    transform().Rotate(Vector3::Up(), speed);
}
