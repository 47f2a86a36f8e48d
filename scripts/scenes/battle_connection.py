# The battle scene's connection nodes: the room callbacks, the reconnect panel with its leave-game
# confirmation, and the indicator shown while a rejoin runs. Used by scripts/make-battle-scene.

def connection_nodes(obj, rect, fill, text, image):
    """Returns (scene objects, canvas objects)."""
    C = "@Canvas"
    P = C + "/ReconnectPanel"
    L = C + "/MenuLeaveGame"
    def body(t, size):
        d = text(t, size, "#1D2230")
        d.pop("outline", None)
        return d
    def button(name, sprite, x, label, target, method):
        return obj(name, [rect((0.5, 0.5), (0.5, 0.5), (340, 120), (x, -150)), image(sprite, type=1, raycastTarget=True),
                          {"component": "Button", "onClick": [{"target": target, "method": method}]}],
                   [obj("Label", [fill(), text(label, 44)])])
    panel = obj("ReconnectPanel", [fill(), image("ui_shade", color="#0E1830E0", raycastTarget=True),
        {"component": "MenuReconnectPanel", "photonCallbacks": "@PhotonCallbacks", "menuLeaveGame": L,
         "txtNoNetWork": P + "/Box/txtNoNetWork", "txtMsg1": P + "/Box/txtMsg1", "txtMsg2": P + "/Box/txtMsg2",
         "txtRetry": P + "/Box/btnRetry/Label"}],
      [obj("Box", [rect((0.5, 0.5), (0.5, 0.5), (1000, 560)), image("ui_dialog", type=1)],
           [obj("txtNoNetWork", [rect((0, 1), (1, 1), (0, 90), (0, -70)), text("No Network", 60, "#F4D35E")]),
            obj("txtMsg1", [rect((0.5, 0.5), (0.5, 0.5), (900, 60), (0, 60)), body("Your internet seems to be down.", 36)]),
            obj("txtMsg2", [rect((0.5, 0.5), (0.5, 0.5), (900, 60), (0, 0)), body("Please check your network settings.", 36)]),
            button("btnHome", "ui_button_blue", -200, "Home", P, "OnClickHome"),
            button("btnRetry", "ui_button_green", 200, "Retry", P, "OnClickRetry")])],
      active=False)
    leave = obj("MenuLeaveGame", [fill(), image("ui_shade", color="#0E1830E0", raycastTarget=True),
        {"component": "MenuLeaveGame", "txtLeaveGame": L + "/Box/txtLeaveGame", "txtMsg": L + "/Box/txtMsg",
         "txtyes": L + "/Box/btnYes/Label", "txtNo": L + "/Box/btnNo/Label"}],
      [obj("Box", [rect((0.5, 0.5), (0.5, 0.5), (1000, 560)), image("ui_dialog", type=1)],
           [obj("txtLeaveGame", [rect((0, 1), (1, 1), (0, 90), (0, -70)), text("Leave Game", 60, "#F4D35E")]),
            obj("txtMsg", [rect((0.5, 0.5), (0.5, 0.5), (900, 120), (0, 30)), body("Are you sure you want to leave the game?", 38)]),
            button("btnYes", "ui_button_red", -200, "Yes", L, "OnClickYes"),
            button("btnNo", "ui_button_green", 200, "No", L, "OnClickNo")])],
      active=False)
    fetching = obj("objMenuFeching", [fill(), image("ui_shade", color="#00000080", raycastTarget=True)],
                   [obj("txt", [rect((0.5, 0.5), (0.5, 0.5), (800, 100)), text("Connecting...", 56)])], active=False)
    callbacks = obj("PhotonCallbacks", [{"component": "PhotonCallbacks", "reconnectPanel": P,
                                         "objMenuFeching": C + "/objMenuFeching"}])
    return [callbacks], [panel, leave, fetching]
