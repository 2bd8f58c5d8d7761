import QtQuick
import QtTest
import Kavorlent.Common
import "../support"

KavorlentTestCase {
    id: testCase
    name: "Avatar"
    width: 400
    height: 300
    visible: true

    // An 8 by 8 red picture.
    readonly property string picture: "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAEUlEQVR4nGM4ISeHFTEMLQkAkL9BAbKfPiIAAAAASUVORK5CYII="

    Component {
        id: avatarComponent
        Avatar {}
    }

    // The first character as the reader sees it: never half of an emoji or a letter without
    // its mark.
    function test_firstCharacter_data() {
        return [
            { tag: "latin", name: "amina", upperCase: true, shown: "A" },
            { tag: "as written", name: "amina", upperCase: false, shown: "a" },
            { tag: "emoji", name: "\u{1F600} Smile", upperCase: true, shown: "\u{1F600}" },
            { tag: "emoji sequence", name: "\u{1F469}\u200D\u{1F373} Cook", upperCase: true,
              shown: "\u{1F469}\u200D\u{1F373}" },
            { tag: "flag", name: "\u{1F1E9}\u{1F1FF} Shop", upperCase: true, shown: "\u{1F1E9}\u{1F1FF}" },
            { tag: "combining mark", name: "e\u0301lodie", upperCase: true, shown: "E\u0301" },
            { tag: "arabic", name: "\u0645\u062D\u0645\u062F", upperCase: true, shown: "\u0645" },
            { tag: "arabic with a vowel mark", name: "\u0645\u064F\u062D\u0645\u062F", upperCase: true,
              shown: "\u0645\u064F" },
            { tag: "empty", name: "", upperCase: true, shown: "" }
        ]
    }

    function test_firstCharacter(data) {
        const avatar = createTemporaryObject(avatarComponent, testCase,
                                             { name: data.name, upperCase: data.upperCase })
        const initial = find(avatar, "initial")
        compare(initial.text, data.shown)
        verify(initial.visible)
    }

    function test_emptyNameShowsTheStandIn() {
        const avatar = createTemporaryObject(avatarComponent, testCase, { name: "", emptyText: "?" })
        compare(find(avatar, "initial").text, "?")
    }

    function test_pictureHidesTheLetter() {
        const avatar = createTemporaryObject(avatarComponent, testCase,
                                             { name: "Bread", picture: testCase.picture })
        verify(!find(avatar, "initial").visible)
        avatar.picture = ""
        verify(find(avatar, "initial").visible)
        compare(find(avatar, "initial").text, "B")
    }

    function test_letterSize() {
        const avatar = createTemporaryObject(avatarComponent, testCase, { size: 50 })
        compare(find(avatar, "initial").font.pixelSize, 20)
        avatar.letterSize = 15
        compare(find(avatar, "initial").font.pixelSize, 15)
    }
}
