"""The blocky character: six named parts (the creator and the world colour them by name), their
boxes, and the movement states that swing the limbs.

The root's origin is the centre of the character controller's capsule, 0.8 above the feet, so
the one-unit ground ray reaches the ground while standing. The face looks along local +z, the
right hand is on +x.
"""
from . import anims
from .common import comp, obj
from .materials import BODY, HEAD

RADIUS, HEIGHT = 0.3, 1.6

# Limbs pivot at the shoulder or hip: their boxes hang below the part's origin, so turning a
# limb about its local x axis swings it forward and back.
MESHES = {
    "Meshes/Character/Head": [{"centre": [0, 0, 0], "size": [0.5, 0.5, 0.5]}],
    "Meshes/Character/Torso": [{"centre": [0, 0, 0], "size": [0.44, 0.54, 0.26]}],
    "Meshes/Character/Arm": [{"centre": [0, -0.22, 0], "size": [0.15, 0.54, 0.17]}],
    "Meshes/Character/Leg": [{"centre": [0, -0.29, 0], "size": [0.19, 0.58, 0.22]}],
    "Meshes/Character/Eye": [{"centre": [0, 0, 0], "size": [0.09, 0.09, 0.02]},
                             {"centre": [0.02, 0.02, 0.006], "size": [0.03, 0.03, 0.012], "colour": "#ffffff"}],
    # A cap of hair over the crown and the back of the head.
    "Meshes/Character/Hair": [{"centre": [0, 0.2, 0], "size": [0.53, 0.13, 0.53]},
                              {"centre": [0, 0.03, -0.21], "size": [0.53, 0.25, 0.12]}],
}

HEAD_Y, TORSO_Y = 0.55, 0.03
SHOULDER = [0.3, 0.26]
HIP = [0.11, -0.22]

# (name, mesh, local position, default material)
PARTS = [
    ("Head", "Meshes/Character/Head", [0, HEAD_Y, 0], HEAD + "Head_00_Peach"),
    ("LeftArm", "Meshes/Character/Arm", [-SHOULDER[0], SHOULDER[1], 0], BODY + "Body_00_Red"),
    ("Torso", "Meshes/Character/Torso", [0, TORSO_Y, 0], BODY + "Body_00_Red"),
    ("RightArm", "Meshes/Character/Arm", [SHOULDER[0], SHOULDER[1], 0], BODY + "Body_00_Red"),
    ("LeftLeg", "Meshes/Character/Leg", [-HIP[0], HIP[1], 0], BODY + "Body_01_Blue"),
    ("RightLeg", "Meshes/Character/Leg", [HIP[0], HIP[1], 0], BODY + "Body_01_Blue"),
]

# Where worn items hang (the inventory's attachment points), below each part.
ATTACHMENTS = {
    "Head": ("HeadPosition", [0, 0.06, 0]),
    "Torso": ("TorsoPosition", [0, 0, 0]),
    "RightArm": ("RightHandPosition", [0, -0.46, 0.04]),
    "LeftArm": ("LeftHandPosition", [0, -0.46, 0.04]),
}
# The inventory field that holds each part's attachment point.
ATTACHMENT_FIELDS = {"Head": "headPosition", "Torso": "torsoPosition", "RightArm": "rightHandPosition",
                     "LeftArm": "leftHandPosition"}

CONTROLLER = "Animations/Character/Character"


def generate(out):
    for path, boxes in MESHES.items():
        out.resource(path, {"boxes": boxes}, ".mesh.json")
    out.resource(CONTROLLER, movement_controller(), ".animator.json")


def model_parts():
    """The six parts as children of the character's root."""
    parts = []
    for name, mesh, position, material in PARTS:
        children = []
        if name == "Head":
            children = [
                obj("Eye_L", [comp("MeshRenderer", mesh="Meshes/Character/Eye", material="Materials/Eyes")],
                    position=[-0.11, 0.02, 0.255]),
                obj("Eye_R", [comp("MeshRenderer", mesh="Meshes/Character/Eye", material="Materials/Eyes")],
                    position=[0.11, 0.02, 0.255]),
                obj("Hair", [comp("MeshRenderer", mesh="Meshes/Character/Hair", material="Materials/Hair")]),
            ]
        if name in ATTACHMENTS:
            point, where = ATTACHMENTS[name]
            children.append(obj(point, position=where))
        parts.append(obj(name, [comp("MeshRenderer", mesh=mesh, material=material)], children, position=position))
    return parts


def animator(enabled=True):
    c = comp("Animator", controller=CONTROLLER)
    if not enabled:
        c["enabled"] = False
    return c


# Movement states. Every state writes the same properties (the four limbs' rotations and the
# head's and torso's heights), so switching states never leaves a limb where the last one put it.
def _pose_tracks(length, arms, legs, bob, left_arm=None):
    """arms/legs: (amplitude in degrees, base angle) swinging over one period of `length`;
    bob: height change of the body at the two passing points of the stride."""
    def swing(amplitude, base, phase):
        # Eased between the two extremes, the swing moves like a pendulum.
        forth, back = base + amplitude * phase, base - amplitude * phase
        return [(0, [forth, 0, 0]), (length / 2, [back, 0, 0]), (length, [forth, 0, 0])]

    def spread(keys, z):
        return [(t, [v[0], 0, z]) for t, v in keys]

    arm_amp, arm_base, arm_z = arms
    leg_amp, leg_base = legs
    tracks = []
    left = swing(arm_amp, arm_base, 1) if left_arm is None else [(0, [left_arm, 0, -4]), (length, [left_arm, 0, -4])]
    tracks.append(anims.track("LeftArm", "rotation", spread(left, -arm_z) if left_arm is None else left, "ease"))
    tracks.append(anims.track("RightArm", "rotation", spread(swing(arm_amp, arm_base, -1), arm_z), "ease"))
    tracks.append(anims.track("LeftLeg", "rotation", swing(leg_amp, leg_base, -1), "ease"))
    tracks.append(anims.track("RightLeg", "rotation", swing(leg_amp, leg_base, 1), "ease"))
    half = length / 2
    for part, y in (("Head", HEAD_Y), ("Torso", TORSO_Y)):
        keys = [(0, [0, y, 0]), (half / 2, [0, y + bob, 0]), (half, [0, y, 0]),
                (half * 1.5, [0, y + bob, 0]), (length, [0, y, 0])]
        tracks.append(anims.track(part, "position", keys, "ease"))
    return tracks


def _idle(left_arm=None):
    # A slow breath: the body rises a little and the arms drift out and back.
    length = 2.4
    tracks = _pose_tracks(length, (0, 0, 0), (0, 0), 0, left_arm)
    arm_z = [(0, 3), (length / 2, 7), (length, 3)]
    if left_arm is None:
        tracks[0] = anims.track("LeftArm", "rotation", [(t, [0, 0, -z]) for t, z in arm_z], "ease")
    tracks[1] = anims.track("RightArm", "rotation", [(t, [0, 0, z]) for t, z in arm_z], "ease")
    for i, (part, y) in enumerate((("Head", HEAD_Y), ("Torso", TORSO_Y))):
        rise = 0.018 if part == "Head" else 0.01
        tracks[4 + i] = anims.track(part, "position", [(0, [0, y, 0]), (length / 2, [0, y + rise, 0]),
                                                       (length, [0, y, 0])], "ease")
    return anims.clip(tracks, length, loop=True)


def _run(left_arm=None):
    return anims.clip(_pose_tracks(0.5, (42, 0, 4), (36, 0), 0.04, left_arm), 0.5, loop=True)


def _fall():
    # Arms thrown up, legs dangling apart, with a small flutter.
    length = 0.6
    def flutter(base, z, amount):
        return [(0, [base, 0, z]), (length / 2, [base + amount, 0, z * 1.3]), (length, [base, 0, z])]
    tracks = [
        anims.track("LeftArm", "rotation", flutter(-165, -18, 8), "ease"),
        anims.track("RightArm", "rotation", flutter(-165, 18, -8), "ease"),
        anims.track("LeftLeg", "rotation", flutter(-14, -6, 6), "ease"),
        anims.track("RightLeg", "rotation", flutter(10, 6, -6), "ease"),
        anims.track("Head", "position", [(0, [0, HEAD_Y, 0])]),
        anims.track("Torso", "position", [(0, [0, TORSO_Y, 0])]),
    ]
    return anims.clip(tracks, length, loop=True)


# The left arm holds the torch out in front.
TORCH_ARM = -78


def movement_controller():
    states = [
        ("Anim_Idle", _idle()),
        ("Anim_Run", _run()),
        ("Anim_Fall", _fall()),
        ("Anim_Idle_Torch", _idle(TORCH_ARM)),
        ("Anim_Run_Torch", _run(TORCH_ARM)),
    ]
    return anims.controller([anims.layer("Base", states, default="Anim_Idle")])
