-- A room's outcast comes back only when its owner lifts the ban: the room
-- refuses an invitation of an outcast, since a members-only room would make
-- the invitee a member and so end the ban.
local st = require "util.stanza";
local jid_prep = require "util.jid".prep;

module:hook("muc-pre-invite", function(event)
	local room, stanza = event.room, event.stanza;
	local invite = stanza:get_child("x", "http://jabber.org/protocol/muc#user"):get_child("invite");
	local invitee = jid_prep(invite.attr.to);
	if not invitee or room:get_affiliation(invitee) ~= "outcast" then return; end
	event.origin.send(st.error_reply(stanza, "auth", "forbidden", "banned from the room", room.jid));
	return true;
end, 10);
