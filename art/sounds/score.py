"""Score of the game's music and sound effects (see tools/content/build_sounds.py)."""

BPM = 124
BEAT = 60 / BPM
BARS = 16


def hz(note):
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    base = names[note[0]]
    rest = note[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + base
    return 440.0 * 2 ** ((midi - 69) / 12)


# Four-bar chord cycle, played four times; the last cycle lifts the melody.
CHORDS = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"]),
          ("C3", ["C4", "E4", "G4"]), ("E2", ["E3", "G#3", "B3"]), ("A2", ["A3", "C4", "E4"]), ("G2", ["G3", "B3", "D4"]),
          ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"]), ("E2", ["E3", "G3", "B3"]), ("A2", ["A3", "C4", "E4"]),
          ("D2", ["D3", "F3", "A3"]), ("G2", ["G3", "B3", "D4"]), ("C3", ["C4", "E4", "G4"]), ("G2", ["G3", "B3", "D4"])]

# Melody per bar: (beat offset, length in beats, note)
MOTIF_A = [[(0, 0.5, "E5"), (0.5, 0.5, "G5"), (1, 1, "C6"), (2, 0.5, "B5"), (2.5, 0.5, "G5"), (3, 1, "E5")],
           [(0, 0.5, "C5"), (0.5, 0.5, "E5"), (1, 1, "A5"), (2, 1, "G5"), (3, 1, "E5")],
           [(0, 0.5, "F5"), (0.5, 0.5, "A5"), (1, 0.5, "C6"), (1.5, 0.5, "A5"), (2, 1, "G5"), (3, 0.5, "F5"), (3.5, 0.5, "E5")],
           [(0, 1.5, "D5"), (1.5, 0.5, "E5"), (2, 0.5, "F5"), (2.5, 0.5, "G5"), (3, 1, "B5")]]
MOTIF_B = [[(0, 0.5, "G5"), (0.5, 0.5, "E5"), (1, 0.5, "G5"), (1.5, 0.5, "C6"), (2, 1.5, "E6"), (3.5, 0.5, "D6")],
           [(0, 1, "B5"), (1, 0.5, "G#5"), (1.5, 0.5, "B5"), (2, 2, "E5")],
           [(0, 0.5, "A5"), (0.5, 0.5, "C6"), (1, 0.5, "E6"), (1.5, 0.5, "C6"), (2, 1, "A5"), (3, 1, "C6")],
           [(0, 1, "B5"), (1, 0.5, "A5"), (1.5, 0.5, "B5"), (2, 1, "D6"), (3, 1, "G5")]]
MOTIF_C = [[(0, 1, "A5"), (1, 0.5, "G5"), (1.5, 0.5, "F5"), (2, 1, "A5"), (3, 1, "C6")],
           [(0, 1, "B5"), (1, 0.5, "A5"), (1.5, 0.5, "G5"), (2, 2, "D6")],
           [(0, 0.5, "B5"), (0.5, 0.5, "G5"), (1, 0.5, "E5"), (1.5, 0.5, "G5"), (2, 1, "B5"), (3, 1, "G5")],
           [(0, 1.5, "A5"), (1.5, 0.5, "B5"), (2, 0.5, "C6"), (2.5, 0.5, "E6"), (3, 1, "A5")]]
MOTIF_D = [[(0, 0.5, "F5"), (0.5, 0.5, "A5"), (1, 1, "D6"), (2, 0.5, "C6"), (2.5, 0.5, "A5"), (3, 1, "F5")],
           [(0, 0.5, "G5"), (0.5, 0.5, "B5"), (1, 1, "D6"), (2, 1, "B5"), (3, 1, "G5")],
           [(0, 0.5, "E5"), (0.5, 0.5, "G5"), (1, 0.5, "C6"), (1.5, 0.5, "E6"), (2, 1.5, "G6"), (3.5, 0.5, "E6")],
           [(0, 1, "D6"), (1, 1, "B5"), (2, 1, "G5"), (3, 1, "D5")]]
MELODY = MOTIF_A + MOTIF_B + MOTIF_C + MOTIF_D


def music():
    notes = []
    for bar in range(BARS):
        t0 = bar * 4 * BEAT
        root, chord = CHORDS[bar]
        # bass: root on 1 and 3, fifth-ish bounce on the offbeats
        for beat, n in ((0, root), (1.5, root), (2, root), (3.5, root)):
            notes.append((t0 + beat * BEAT, 0.45 * BEAT, "bass", hz(n), 0.55))
        # arpeggio of the chord in eighths
        for k in range(8):
            n = chord[k % 3] if k % 4 != 3 else chord[1]
            notes.append((t0 + k * 0.5 * BEAT, 0.4 * BEAT, "pluck", hz(n) * 2, 0.18))
        # melody
        for off, length, n in MELODY[bar]:
            notes.append((t0 + off * BEAT, length * BEAT * 0.92, "lead", hz(n), 0.22))
            if bar >= 12:
                notes.append((t0 + off * BEAT, length * BEAT * 0.9, "bell", hz(n), 0.07))
        # drums
        for beat in range(4):
            notes.append((t0 + beat * BEAT, 0.1, "kick" if beat % 2 == 0 else "snare", 0, 0.6 if beat % 2 == 0 else 0.28))
            notes.append((t0 + (beat + 0.5) * BEAT, 0.05, "hat", 0, 0.16))
    return {"length": BARS * 4 * BEAT, "loop": True, "notes": notes, "peak": 0.8}


CLIPS = {
    "Dezizodu_Dozi_BGM": music(),
    "button": {"length": 0.09, "notes": [(0, 0.04, "pluck", hz("E6"), 1.0), (0.0, 0.03, "tick", 3000, 0.3)], "peak": 0.7},
    "Item_get": {"length": 0.9, "notes": [(i * 0.08, 0.12, "bell", hz(n), 1.0) for i, n in enumerate(["C6", "E6", "G6", "C7"])]
                 + [(0.32, 0.4, "bell", hz("E7"), 0.6)], "peak": 0.8},
    "gaining-bonus-points-cut2": {"length": 0.7, "notes": [(i * 0.06, 0.08, "pluck", hz(n), 1.0) for i, n in
                                                          enumerate(["G5", "C6", "E6", "G6", "C7", "E7"])], "peak": 0.8},
    "clearMission": {"length": 1.6, "notes": [(0, 0.15, "lead", hz("C5"), 0.6), (0.15, 0.15, "lead", hz("E5"), 0.6),
                                              (0.3, 0.15, "lead", hz("G5"), 0.6), (0.45, 0.7, "lead", hz("C6"), 0.7),
                                              (0.45, 0.9, "bell", hz("E6"), 0.4), (0.45, 0.9, "bell", hz("G6"), 0.3),
                                              (0.45, 0.6, "bass", hz("C3"), 0.6)], "peak": 0.8},
    # one turn of clicks, played on repeat while the wheel spins
    "spin_sound": {"length": 0.4, "loop": True, "notes": [(i * 0.05, 0.02, "tick", 1800 + (i % 2) * 400, 1.0) for i in range(8)], "peak": 0.6},
}
